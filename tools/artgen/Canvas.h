#pragma once
// Owning handles for Cairo surfaces and contexts, and PNG output that fails loudly.
#include <cairo.h>

#include <filesystem>
#include <memory>

namespace artgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB32 surface; throws when Cairo cannot make one.
Surface NewSurface(int width, int height);
Context NewContext(cairo_surface_t* surface);

// Writes the surface as PNG, creating the parent folders; throws with the path and the reason.
void WritePng(cairo_surface_t* surface, const std::filesystem::path& file);

// Decodes a PNG file; throws with the path and the reason when it cannot.
Surface ReadPng(const std::filesystem::path& file);

}  // namespace artgen
