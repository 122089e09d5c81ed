#pragma once
// SDL's calls, reached through this table. On the desktop the library is loaded on the first
// call, not with the program: it brings some fifty libraries (display servers, sound servers
// and theirs) whose loading ran before main in every run, also in headless ones, which never
// call SDL. The page links it in.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/CallTable.h"

// Every SDL call the engine makes; one entry per call.
#define NF_SDL_CALLS(X, P) \
    X(P, AudioInit) \
    X(P, ConvertPixels) \
    X(P, ConvertSurfaceFormat) \
    X(P, CreateRGBSurfaceWithFormat) \
    X(P, CreateRGBSurfaceWithFormatFrom) \
    X(P, CreateRenderer) \
    X(P, CreateSoftwareRenderer) \
    X(P, CreateTexture) \
    X(P, CreateWindow) \
    X(P, DestroyRenderer) \
    X(P, DestroyTexture) \
    X(P, DestroyWindow) \
    X(P, FreeSurface) \
    X(P, GL_GetProcAddress) \
    X(P, GL_SetAttribute) \
    X(P, GetClipboardText) \
    X(P, GetCurrentDisplayMode) \
    X(P, GetDisplayBounds) \
    X(P, GetDisplayUsableBounds) \
    X(P, GetError) \
    X(P, GetNumVideoDisplays) \
    X(P, GetRendererInfo) \
    X(P, GetRendererOutputSize) \
    X(P, GetWindowBordersSize) \
    X(P, GetWindowDisplayIndex) \
    X(P, GetWindowFlags) \
    X(P, GetWindowID) \
    X(P, GetWindowPosition) \
    X(P, GetWindowSize) \
    X(P, HasClipboardText) \
    X(P, HideWindow) \
    X(P, InitSubSystem) \
    X(P, LockSurface) \
    X(P, PollEvent) \
    X(P, QuitSubSystem) \
    X(P, RWFromConstMem) \
    X(P, RWFromFile) \
    X(P, RenderClear) \
    X(P, RenderFillRect) \
    X(P, RenderFlush) \
    X(P, RenderGeometry) \
    X(P, RenderPresent) \
    X(P, RenderReadPixels) \
    X(P, RenderSetClipRect) \
    X(P, RenderSetVSync) \
    X(P, RenderSetViewport) \
    X(P, ResetHint) \
    X(P, SetClipboardText) \
    X(P, SetHintWithPriority) \
    X(P, SetRenderDrawBlendMode) \
    X(P, SetRenderDrawColor) \
    X(P, SetTextureBlendMode) \
    X(P, SetTextureScaleMode) \
    X(P, SetWindowFullscreen) \
    X(P, SetWindowMinimumSize) \
    X(P, SoftStretchLinear) \
    X(P, TLSCleanup) \
    X(P, UnlockSurface) \
    X(P, UpdateTexture) \
    X(P, WasInit) \
    X(P, free)

namespace engine {

struct SdlCalls {
    NF_SDL_CALLS(NF_CALL_FIELD, SDL_)
};

// The table, SDL loaded on the first call. Without the library nothing can be shown: the
// program ends with the reason, as the loader ended it when SDL was linked in.
// Every draw call passes through here, so the table is found once, not at each call.
inline const SdlCalls& Sdl() {
    static const SdlCalls& calls = []() -> const SdlCalls& {
        std::string error;
        const SdlCalls* loaded = NF_CALL_TABLE(SdlCalls, NF_SDL_CALLS, SDL_, "libSDL2-2.0.so.0", &error);
        if (!loaded) {
            std::fprintf(stderr, "Cannot load SDL: %s\n", error.c_str());
            std::exit(127);
        }
        return *loaded;
    }();
    return calls;
}

}  // namespace engine
