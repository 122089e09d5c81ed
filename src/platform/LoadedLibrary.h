#pragma once
// A shared library loaded when first needed rather than with the program, and its calls looked
// up by name. Some libraries bring dozens of others (codecs, font shaping and theirs) whose
// loading and linking runs before main in every run, also in runs that never call them.
// Desktop only: the page links its libraries in.
#include <string>

namespace engine {

class LoadedLibrary {
public:
    // Loads `soname` now; it stays loaded to the end of the process.
    explicit LoadedLibrary(const char* soname);
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Sets `call` to the library's `symbol`, or to null, which leaves the library incomplete.
    template <class Call>
    void Find(Call& call, const char* symbol) {
        call = reinterpret_cast<Call>(Symbol(symbol));
    }
    // True when the library loaded and every call asked for was there; else Error() says why.
    bool Complete() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    void* Symbol(const char* symbol);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

// A table of `soname`'s calls, filled by `bind(library, calls)` when first asked for: once per
// process and call site, safely from any thread. Null, with the reason in `error`, when the
// library or one of its calls is missing.
template <class Calls, class Bind>
const Calls* LoadCalls(const char* soname, Bind bind, std::string* error) {
    struct Loaded {
        LoadedLibrary library;
        Calls calls{};
        Loaded(const char* name, Bind& fill) : library(name) { fill(library, calls); }
    };
    static const Loaded loaded(soname, bind);
    if (loaded.library.Complete()) return &loaded.calls;
    if (error) *error = loaded.library.Error();
    return nullptr;
}

}  // namespace engine
