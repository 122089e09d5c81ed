// Libraries loaded on first use: their calls found by name, or the reason there are none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/LoadedLibrary.h"

namespace {

// A table of function pointers to be filled from a library. They start as null, and `missing` is
// the slot for a name that cannot be found.
struct MathCalls {
    double (*cos)(double) = nullptr;
    double (*missing)(double) = nullptr;
};

TEST(LoadedLibraryTest, CallsAreFoundByNameOrTheTableSaysWhatIsMissing) {
    std::string error;
    const MathCalls* found = engine::LoadCalls<MathCalls>(
        "libm.so.6", [](engine::LoadedLibrary& library, MathCalls& calls) { library.Find(calls.cos, "cos"); }, &error);
    ASSERT_NE(found, nullptr) << error;
    EXPECT_DOUBLE_EQ(found->cos(0.0), 1.0);

    // One name is found and the other is not. The result is null for the whole table, not a
    // half-filled one, and the error names the absent call.
    EXPECT_EQ(engine::LoadCalls<MathCalls>("libm.so.6",
                                           [](engine::LoadedLibrary& library, MathCalls& calls) {
                                               library.Find(calls.cos, "cos");
                                               library.Find(calls.missing, "nf_no_such_call");
                                           },
                                           &error),
              nullptr);
    EXPECT_NE(error.find("nf_no_such_call"), std::string::npos) << error;

    // The function that fills the table asks for nothing here, so the null result can come only
    // from the library failing to load.
    EXPECT_EQ(engine::LoadCalls<MathCalls>("libnf-no-such-library.so.0", [](engine::LoadedLibrary&, MathCalls&) {}, &error),
              nullptr);
    EXPECT_NE(error.find("libnf-no-such-library.so.0"), std::string::npos) << error;
}

}  // namespace
