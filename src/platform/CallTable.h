#pragma once
// A C library's calls as a table of pointers. A table is declared once, as a list
// `LIST(X, P)` of `X(P, name)` entries where `P` is the library's prefix (`SDL_`, `Mix_`):
//   struct MixerCalls { NF_MIXER_CALLS(NF_CALL_FIELD, Mix_) };
//   NF_CALL_TABLE(MixerCalls, NF_MIXER_CALLS, Mix_, "libSDL2_mixer-2.0.so.0", &error)
// The desktop loads the library when the table is first asked for (LoadCalls); the page links
// its libraries in and takes the addresses directly.
#include <string>

#ifndef __EMSCRIPTEN__
#include "platform/LoadedLibrary.h"
#endif

#define NF_CALL_FIELD(prefix, name) decltype(&prefix##name) name = nullptr;
#define NF_CALL_ADDRESS(prefix, name) calls.name = &prefix##name;
#define NF_CALL_FIND(prefix, name) library.Find(calls.name, #prefix #name);

// The table (a `const Calls*`), or null with the reason in `*error` (may be null) when the
// library or one of its calls is missing.
#ifdef __EMSCRIPTEN__
#define NF_CALL_TABLE(Calls, LIST, prefix, soname, error) \
    ((void)(error), []() -> const Calls* {                 \
        static const Calls table = [] {                    \
            Calls calls;                                   \
            LIST(NF_CALL_ADDRESS, prefix)                  \
            return calls;                                  \
        }();                                               \
        return &table;                                     \
    }())
#else
#define NF_CALL_TABLE(Calls, LIST, prefix, soname, error) \
    ::engine::LoadCalls<Calls>(                            \
        soname, [](::engine::LoadedLibrary& library, Calls& calls) { LIST(NF_CALL_FIND, prefix) }, error)
#endif
