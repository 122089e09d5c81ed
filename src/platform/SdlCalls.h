#pragma once
// SDL's calls, reached through this table. On the desktop the library is loaded on the first
// call, not with the program: it brings some fifty libraries (display servers, sound servers
// and theirs) whose loading ran before main in every run, also in headless ones, which never
// call SDL. The page links it in.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef __EMSCRIPTEN__
#include "platform/LoadedLibrary.h"
#endif

// Every SDL call the engine makes; one entry per call.
#define NF_SDL_CALLS(X) \
    X(AudioInit) \
    X(ConvertPixels) \
    X(ConvertSurfaceFormat) \
    X(CreateRGBSurfaceWithFormat) \
    X(CreateRGBSurfaceWithFormatFrom) \
    X(CreateRenderer) \
    X(CreateSoftwareRenderer) \
    X(CreateTexture) \
    X(CreateWindow) \
    X(DestroyRenderer) \
    X(DestroyTexture) \
    X(DestroyWindow) \
    X(FreeSurface) \
    X(GL_GetProcAddress) \
    X(GL_SetAttribute) \
    X(GetClipboardText) \
    X(GetCurrentDisplayMode) \
    X(GetDisplayBounds) \
    X(GetDisplayUsableBounds) \
    X(GetError) \
    X(GetNumVideoDisplays) \
    X(GetRendererInfo) \
    X(GetRendererOutputSize) \
    X(GetWindowBordersSize) \
    X(GetWindowDisplayIndex) \
    X(GetWindowFlags) \
    X(GetWindowID) \
    X(GetWindowPosition) \
    X(GetWindowSize) \
    X(HasClipboardText) \
    X(HideWindow) \
    X(InitSubSystem) \
    X(LockSurface) \
    X(PollEvent) \
    X(QuitSubSystem) \
    X(RWFromConstMem) \
    X(RWFromFile) \
    X(RenderClear) \
    X(RenderFillRect) \
    X(RenderFlush) \
    X(RenderGeometry) \
    X(RenderPresent) \
    X(RenderReadPixels) \
    X(RenderSetClipRect) \
    X(RenderSetVSync) \
    X(RenderSetViewport) \
    X(ResetHint) \
    X(SetClipboardText) \
    X(SetHintWithPriority) \
    X(SetRenderDrawBlendMode) \
    X(SetRenderDrawColor) \
    X(SetTextureBlendMode) \
    X(SetTextureScaleMode) \
    X(SetWindowFullscreen) \
    X(SetWindowMinimumSize) \
    X(SoftStretchLinear) \
    X(TLSCleanup) \
    X(UnlockSurface) \
    X(UpdateTexture) \
    X(WasInit) \
    X(free)

namespace engine {

struct SdlCalls {
#define NF_SDL_FIELD(name) decltype(&SDL_##name) name = nullptr;
    NF_SDL_CALLS(NF_SDL_FIELD)
#undef NF_SDL_FIELD
};

// The table, SDL loaded on the first call. Without the library nothing can be shown: the
// program ends with the reason, as the loader ended it when SDL was linked in.
inline const SdlCalls& Sdl() {
#ifdef __EMSCRIPTEN__
    static const SdlCalls calls = [] {
        SdlCalls c;
#define NF_SDL_ADDRESS(name) c.name = &SDL_##name;
        NF_SDL_CALLS(NF_SDL_ADDRESS)
#undef NF_SDL_ADDRESS
        return c;
    }();
    return calls;
#else
    std::string error;
    const SdlCalls* calls = LoadCalls<SdlCalls>("libSDL2-2.0.so.0", [](LoadedLibrary& library, SdlCalls& c) {
#define NF_SDL_FIND(name) library.Find(c.name, "SDL_" #name);
        NF_SDL_CALLS(NF_SDL_FIND)
#undef NF_SDL_FIND
    }, &error);
    if (!calls) {
        std::fprintf(stderr, "Cannot load SDL: %s\n", error.c_str());
        std::exit(127);
    }
    return *calls;
#endif
}

}  // namespace engine
