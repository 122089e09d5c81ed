#include "platform/web/Browser.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "platform/system/App.h"
#include "platform/system/SystemOpener.h"

namespace engine::web {
namespace {

std::function<void(double)>& FrameCallback() {
    static std::function<void(double)> frame;
    return frame;
}

std::function<void(bool)>& VisibilityListener() {
    static std::function<void(bool)> listener;
    return listener;
}

// The page keeps the moment of the first drawn frame, the number of frames so far and the
// time of recent frames, for anyone measuring it (the browser test reads them).
EM_JS(void, nf_js_frame_done, (double milliseconds), {
    if (Module.nfFirstFrameAt === undefined) Module.nfFirstFrameAt = performance.now();
    Module.nfFrames = (Module.nfFrames || 0) + 1;
    const times = Module.nfFrameMs || (Module.nfFrameMs = []);
    times.push(milliseconds);
    if (times.length > 1200) times.shift();
});

double& LastFrameAt() {
    static double last = emscripten_get_now();
    return last;
}

void RunFrame() {
    const double now = emscripten_get_now();
    // A long gap (a debugger, a browser that held frames back) counts as one short frame, as
    // on the desktop.
    double seconds = (now - LastFrameAt()) / 1000.0;
    LastFrameAt() = now;
    if (seconds > 0.25) seconds = 0.25;
    if (FrameCallback()) FrameCallback()(seconds);
    nf_js_frame_done(emscripten_get_now() - now);
}

void PushKey(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

EM_JS(void, nf_js_persist, (), { Module.nfPersist(); });

EM_JS(int, nf_js_open_tab, (const char* url), {
    // With noopener the browser answers null even for a tab it opened; only an exception
    // (a popup blocker in some browsers) means it did not.
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, nf_js_watch_visibility, (), {
    const report = function(visible) { Module._nf_browser_visibility(visible ? 1 : 0); };
    const current = function() { report(document.visibilityState === "visible"); };
    document.addEventListener("visibilitychange", current);
    window.addEventListener("pagehide", function() { report(false); });
    // A page brought back from the back-forward cache may already be visible.
    window.addEventListener("pageshow", current);
});

// Whether the loop runs: it stops while the tab is hidden, whatever the browser does with
// its animation frames there (some keep them coming at a low rate).
bool& LoopRunning() {
    static bool running = true;
    return running;
}

void SetLoopRunning(bool running) {
    if (running == LoopRunning()) return;
    LoopRunning() = running;
    if (running) {
        LastFrameAt() = emscripten_get_now();  // the time away is not one long frame
        emscripten_resume_main_loop();
    } else {
        emscripten_pause_main_loop();
    }
}

EM_JS(void, nf_js_route_back, (), {
    // One entry of our own on top: going back leaves it, and we put it back at once.
    history.pushState({nebulaFleet: true}, "");
    window.addEventListener("popstate", function() {
        history.pushState({nebulaFleet: true}, "");
        Module._nf_browser_back();
    });
});

}  // namespace

void PersistData() { nf_js_persist(); }

bool OpenInNewTab(const std::string& url) {
    if (!app::IsOpenableUrl(url)) return false;
    return nf_js_open_tab(url.c_str()) != 0;
}

void StartFrameLoop(std::function<void(double)> frame) {
    FrameCallback() = std::move(frame);
    emscripten_set_main_loop(RunFrame, 0, 0);  // 0 fps: the display's own rate
}

void OnVisibilityChange(std::function<void(bool)> listener) {
    VisibilityListener() = std::move(listener);
    nf_js_watch_visibility();
}

void RouteBackGestureToBackKey() { nf_js_route_back(); }

}  // namespace engine::web

namespace engine::app {

bool LaunchSystemOpener(const std::string& url) { return web::OpenInNewTab(url); }

}  // namespace engine::app

extern "C" {

EMSCRIPTEN_KEEPALIVE void nf_browser_back() {
    engine::web::PushKey(SDL_KEYDOWN);
    engine::web::PushKey(SDL_KEYUP);
}

EMSCRIPTEN_KEEPALIVE void nf_browser_visibility(int visible) {
    // Told once per change: pagehide follows visibilitychange when a tab is closed.
    if ((visible != 0) == engine::web::LoopRunning()) return;
    // Hidden: the listener saves before the loop stops. The copy to IndexedDB and the cloud
    // store's requests go on meanwhile; their answers reach the game once the tab is back.
    if (engine::web::VisibilityListener()) engine::web::VisibilityListener()(visible != 0);
    engine::web::SetLoopRunning(visible != 0);
}

}
