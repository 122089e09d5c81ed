/*
 * Works out which OpenGL libraries a window will need and opens them on a single worker thread.
 * GlSystem holds the settings, GlLibrariesFor turns them into an ordered list, and Run opens that
 * list and then the driver that GlDriverFile finds. The worker writes result_ without a lock, so
 * it may be read only after Wait has joined the thread.
 */
#include "platform/render/GlPreload.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/SdlCalls.h"

namespace engine {
namespace {

constexpr const char* kGlxLoader = "libGL.so.1";  // what SDL's X11 video opens for GLX
constexpr const char* kEglLoader = "libEGL.so.1";
constexpr const char* kGlxVendor = "libGLX_mesa.so.0";
constexpr const char* kEglVendor = "libEGL_mesa.so.0";
constexpr const char* kMesaDriver = "swrast_dri.so";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsFile(const std::filesystem::path& path) {
    // The error_code overload makes a missing or unreadable path count as no file instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Where the loader found a library it has loaded.
std::string LoadedPath(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    return map->l_name;
}

}  // namespace

GlSystem GlSystem::FromEnvironment() {
    GlSystem s;
    s.videoDriver = Environment("SDL_VIDEODRIVER");
    s.x11Display = !Environment("DISPLAY").empty();
    s.waylandDisplay = !Environment("WAYLAND_DISPLAY").empty();
    s.openglLibrary = Environment("SDL_OPENGL_LIBRARY");
    s.driversPath = Environment("LIBGL_DRIVERS_PATH");
    return s;
}

GlLibraries GlLibrariesFor(const GlSystem& system) {
    std::string driver = system.videoDriver.substr(0, system.videoDriver.find(','));  // SDL tries the first one first
    // X11 wins when both displays are set. With neither, the name stays empty and no libraries are
    // listed.
    if (driver.empty()) driver = system.x11Display ? "x11" : system.waylandDisplay ? "wayland" : "";
    GlLibraries libraries;
    if (driver == "x11") {
        // A library named in the settings replaces the loader only; Mesa's vendor library is still
        // listed.
        libraries.loaders = {system.openglLibrary.empty() ? kGlxLoader : system.openglLibrary, kGlxVendor};
    } else if (driver == "wayland" || driver == "offscreen" || driver == "kmsdrm") {
        libraries.egl = true;
        libraries.loaders = {system.openglLibrary.empty() ? kEglLoader : system.openglLibrary, kEglVendor};
    }
    return libraries;
}

std::string GlDriverFile(const std::string& driversPath, const std::string& vendorLibraryPath) {
    std::istringstream folders(driversPath);
    // Empty entries, as in "/a::/b", are skipped; otherwise the driver would be looked up in the
    // current directory.
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && IsFile(std::filesystem::path(folder) / kMesaDriver))
            return (std::filesystem::path(folder) / kMesaDriver).string();
    if (vendorLibraryPath.empty()) return {};
    // "/usr/lib/libGLX_mesa.so.0" leads to "/usr/lib/dri/swrast_dri.so".
    const auto beside = std::filesystem::path(vendorLibraryPath).parent_path() / "dri" / kMesaDriver;
    return IsFile(beside) ? beside.string() : std::string();
}

GlPreload::GlPreload(const GlSystem& system) {
    GlLibraries libraries = GlLibrariesFor(system);
    if (libraries.loaders.empty()) return;
    Sdl().InitSubSystem(0);
    // The thread gets its own copies because `system` may be a temporary, as the default argument
    // is, and gone before Run starts.
    worker_ = std::thread([this, libraries = std::move(libraries), path = system.driversPath]() mutable {
        Run(std::move(libraries), std::move(path));
    });
}

GlPreload::~GlPreload() { Wait(); }

const GlPreload::Result& GlPreload::Wait() {
    // Not joinable after the first join or when no worker was started, so repeated calls return
    // the same result, an empty one in the second case.
    if (worker_.joinable()) worker_.join();
    return result_;
}

// The handles stay open to the end: SDL may unload and load its GL library again (a new
// window), and unloading LLVM at exit would only cost time.
void GlPreload::Run(GlLibraries libraries, std::string driversPath) {
    const auto started = std::chrono::steady_clock::now();
    std::string vendorPath;
    auto load = [this](const std::string& name) -> void* {
        // RTLD_NOW resolves all symbols here, on the worker, rather than at first use; RTLD_LOCAL
        // keeps them from satisfying libraries loaded later.
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            result_.loaded.push_back(name);
        } else {
            // dlerror clears its message when read, so it is fetched once and kept.
            const char* why = dlerror();
            result_.failed.push_back(why ? why : name);
        }
        return handle;
    };
    // A failed load is recorded and the loop goes on. Only the vendor library's own path is kept,
    // since the "dri" folder is sought beside it; if it fails to load, only `driversPath` can
    // still lead to the driver.
    for (const std::string& name : libraries.loaders)
        if (void* handle = load(name); handle && name == (libraries.egl ? kEglVendor : kGlxVendor))
            vendorPath = LoadedPath(handle);
    if (const std::string driver = GlDriverFile(driversPath, vendorPath); !driver.empty()) load(driver);
    result_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace engine
