#pragma once
// Most of a GL window's start is loading the OpenGL driver: Mesa's driver brings LLVM, tens of
// milliseconds of mapping and relocating before SDL can even ask for a visual. GlPreload loads
// those libraries on a worker while the main thread goes on with SDL's video start, so the
// window finds them in memory. Nothing in them is called there: SDL still loads them by name
// (a second load of a loaded library only counts it) and makes and uses the renderer on the
// main thread. Library loads share one lock in the C library, so whatever the main thread
// loads meanwhile waits for the library the worker is on.
#include <string>
#include <thread>
#include <vector>

namespace engine {

// What decides which GL libraries SDL loads for a window: its video driver (SDL_VIDEODRIVER,
// else the display found), the GL library it was told to use (SDL_OPENGL_LIBRARY) and where
// Mesa looks for its drivers (LIBGL_DRIVERS_PATH).
struct GlSystem {
    std::string videoDriver;  // SDL_VIDEODRIVER (a comma-separated list); empty: SDL's own choice
    bool x11Display = false;
    bool waylandDisplay = false;
    std::string openglLibrary;
    std::string driversPath;

    static GlSystem FromEnvironment();
};

// The libraries to load ahead, in order: the GL loader SDL opens (GLX on X11, EGL elsewhere) and
// Mesa's vendor library for it; none for drivers without GL (dummy) or unknown ones. Mesa's
// DRI driver comes after them (GlDriverFile), since its folder depends on where they are.
struct GlLibraries {
    std::vector<std::string> loaders;
    bool egl = false;
};
GlLibraries GlLibrariesFor(const GlSystem& system);

// Mesa's DRI driver file: the first folder of `driversPath` (colon-separated) that holds it,
// else the "dri" folder beside Mesa's vendor library. Mesa builds its hardware and software
// drivers into one library under several names, so loading the software one loads the code
// all of them use. Empty when no such file exists.
std::string GlDriverFile(const std::string& driversPath, const std::string& vendorLibraryPath);

class GlPreload {
public:
    // Starts SDL's core on this thread first (it loads the D-Bus library, which would otherwise
    // queue behind the driver once video starts), then the worker.
    explicit GlPreload(const GlSystem& system = GlSystem::FromEnvironment());
    ~GlPreload();  // waits for the worker
    GlPreload(const GlPreload&) = delete;
    GlPreload& operator=(const GlPreload&) = delete;

    struct Result {
        std::vector<std::string> loaded;  // as they were asked for
        std::vector<std::string> failed;  // with the loader's reason
        double milliseconds = 0;
    };
    // Waits for the worker (once) and says what it did.
    const Result& Wait();

private:
    void Run(GlLibraries libraries, std::string driversPath);

    Result result_;
    std::thread worker_;
};

}  // namespace engine
