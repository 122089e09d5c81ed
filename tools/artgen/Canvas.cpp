/*
 * Wraps Cairo's surface, context and PNG calls so that failures surface as exceptions. Cairo
 * reports errors through a status on the object it returns, so each new object goes into its
 * owning handle first and is checked second; a throw then still releases it.
 */
#include "Canvas.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace artgen {
namespace {

void ThrowIfFailed(cairo_status_t status, const std::string& what) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(what + ": " + cairo_status_to_string(status));
}

}  // namespace

Surface NewSurface(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("bad picture size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    ThrowIfFailed(cairo_surface_status(s.get()), "cannot create a surface");
    return s;
}

Context NewContext(cairo_surface_t* surface) {
    // The context holds its own reference to the surface, which therefore outlives the caller's
    // handle if need be.
    Context c(cairo_create(surface));
    ThrowIfFailed(cairo_status(c.get()), "cannot create a drawing context");
    return c;
}

void WritePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    std::error_code ec;
    // A bare file name has no folder to create. An existing folder is not an error, so ec stays
    // clear.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create folder " + file.parent_path().string() + ": " + ec.message());
    // Finishes any pending drawing before the pixels are written.
    cairo_surface_flush(surface);
    ThrowIfFailed(cairo_surface_write_to_png(surface, file.c_str()), "cannot write " + file.string());
}

Surface ReadPng(const std::filesystem::path& file) {
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    ThrowIfFailed(cairo_surface_status(s.get()), "cannot read " + file.string());
    return s;
}

}  // namespace artgen
