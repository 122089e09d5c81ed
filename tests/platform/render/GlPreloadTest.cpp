// Loading the GL driver ahead of the window: which libraries for which video driver, where
// Mesa's driver file is found, and what the worker reports.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/GlPreload.h"

namespace {

namespace fs = std::filesystem;
using engine::GlSystem;

struct LibraryCase {
    const char* name;
    GlSystem system;
    std::vector<std::string> loaders;
    bool egl;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const LibraryCase& c, std::ostream* out) { *out << c.name; }

// Names the video driver outright. A display is present by default, so a case such as wayland with
// an X11 display shows that the name outranks what is there.
GlSystem Driver(std::string driver, bool x11 = true) {
    GlSystem s;
    s.videoDriver = std::move(driver);
    s.x11Display = x11;
    return s;
}

// Leaves the driver name empty, so the choice has to come from the displays.
GlSystem Displays(bool x11, bool wayland) {
    GlSystem s;
    s.x11Display = x11;
    s.waylandDisplay = wayland;
    return s;
}

GlSystem WithLibrary(GlSystem s, std::string library) {
    s.openglLibrary = std::move(library);
    return s;
}

// Order matters, as the tests compare whole lists: the loader comes first, then Mesa's vendor
// library.
const std::vector<std::string> kGlx = {"libGL.so.1", "libGLX_mesa.so.0"};
const std::vector<std::string> kEgl = {"libEGL.so.1", "libEGL_mesa.so.0"};

class GlLibrariesTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(GlLibrariesTest, FollowTheVideoDriverSdlWillUse) {
    const LibraryCase& c = GetParam();
    const engine::GlLibraries libraries = engine::GlLibrariesFor(c.system);
    EXPECT_EQ(libraries.loaders, c.loaders);
    EXPECT_EQ(libraries.egl, c.egl);
}

// With both displays X11 wins, and a driver list counts by its first entry. A library named by the
// caller replaces only the loader, and the Mesa library stays second. The case names become test
// names, so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drivers, GlLibrariesTest,
    ::testing::Values(LibraryCase{"x11_display", Displays(true, false), kGlx, false},
                      LibraryCase{"x11_before_wayland", Displays(true, true), kGlx, false},
                      LibraryCase{"wayland_only", Displays(false, true), kEgl, true},
                      LibraryCase{"no_display", Displays(false, false), {}, false},
                      LibraryCase{"named_x11", Driver("x11", false), kGlx, false},
                      LibraryCase{"first_of_a_list", Driver("wayland,x11"), kEgl, true},
                      LibraryCase{"offscreen", Driver("offscreen"), kEgl, true},
                      LibraryCase{"dummy_has_no_gl", Driver("dummy"), {}, false},
                      LibraryCase{"unknown_driver", Driver("vivante"), {}, false},
                      LibraryCase{"glx_library_named", WithLibrary(Displays(true, false), "/opt/gl/libGL.so"),
                                  {"/opt/gl/libGL.so", "libGLX_mesa.so.0"}, false},
                      LibraryCase{"egl_library_named", WithLibrary(Driver("wayland"), "libEGL.so"),
                                  {"libEGL.so", "libEGL_mesa.so.0"}, true}),
    [](const ::testing::TestParamInfo<LibraryCase>& p) { return p.param.name; });

class GlDriverFileTest : public ::testing::Test {
protected:
    // The process id keeps test runs at the same time out of each other's folders, and clearing
    // first removes what a crashed run with the same id left behind.
    GlDriverFileTest() : root_(fs::temp_directory_path() / ("nf-gl-preload-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
        fs::create_directories(root_ / "lib" / "dri");
    }
    ~GlDriverFileTest() override { fs::remove_all(root_); }

    // The folder must exist already, since opening a stream does not create one. The stream is a
    // temporary that closes at the end of its statement, so the text is written before the path is
    // returned. The file can be found by name but cannot be loaded.
    std::string Put(const fs::path& folder) {
        const fs::path file = root_ / folder / "swrast_dri.so";
        std::ofstream(file) << "not a library";
        return file.string();
    }
    // Just a path, with no file behind it: the lookup needs only its folder, in which it searches
    // "dri".
    std::string Vendor() const { return (root_ / "lib" / "libGLX_mesa.so.0").string(); }

    fs::path root_;
};

TEST_F(GlDriverFileTest, TheFirstDriverFolderHoldingTheDriverWinsOverTheVendorsFolder) {
    Put("lib/dri");
    const std::string second = Put("b");
    // Before the match come a folder that does not exist, an empty entry and a folder without the
    // driver. Each must be passed over without ending the search.
    const std::string path = (root_ / "missing").string() + "::" + (root_ / "a").string() + ":" + (root_ / "b").string();
    EXPECT_EQ(engine::GlDriverFile(path, Vendor()), second);
}

TEST_F(GlDriverFileTest, WithoutADriverFolderItIsBesideTheVendorLibrary) {
    const std::string beside = Put("lib/dri");
    EXPECT_EQ(engine::GlDriverFile("", Vendor()), beside);
    // A search path that finds nothing falls back just as an empty one does.
    EXPECT_EQ(engine::GlDriverFile((root_ / "a").string(), Vendor()), beside);
}

TEST_F(GlDriverFileTest, NoneWhereNoFolderHoldsIt) {
    EXPECT_EQ(engine::GlDriverFile((root_ / "a").string(), Vendor()), "");
    EXPECT_EQ(engine::GlDriverFile("", ""), "");
}

bool IsLoaded(const std::string& library) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does
    // not load it. A handle still adds a reference, which dlclose gives back.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The real GLX libraries, with a driver folder whose driver is no library: the loaders are
// loaded in this process, the driver's failure is reported with the loader's reason.
TEST_F(GlDriverFileTest, TheWorkerLoadsTheLibrariesAndReportsWhatFailed) {
    const std::string driver = Put("a");
    GlSystem system = Driver("x11");
    system.driversPath = (root_ / "a").string();
    engine::GlPreload preload(system);
    const engine::GlPreload::Result& result = preload.Wait();
    // "libGL" matches both GLX libraries but not the driver's file name, so the failure this test
    // expects does not cause a skip.
    for (const std::string& failure : result.failed)
        if (failure.find("libGL") != std::string::npos) GTEST_SKIP() << "no Mesa GLX libraries here: " << failure;
    EXPECT_EQ(result.loaded, kGlx);
    // Exactly one failure, the fake driver, and the check must hold before the list is indexed.
    ASSERT_EQ(result.failed.size(), 1u);
    EXPECT_NE(result.failed[0].find(driver), std::string::npos) << result.failed[0];
    EXPECT_GT(result.milliseconds, 0);
    for (const std::string& library : kGlx) EXPECT_TRUE(IsLoaded(library)) << library;
    EXPECT_EQ(&preload.Wait(), &result);  // a second wait only answers
}

// With no libraries to load, Wait must still return, with both lists empty.
TEST(GlPreloadTest, ADriverWithoutGlStartsNoWorker) {
    engine::GlPreload preload(Driver("dummy"));
    const engine::GlPreload::Result& result = preload.Wait();
    EXPECT_TRUE(result.loaded.empty());
    EXPECT_TRUE(result.failed.empty());
}

}  // namespace
