/*
 * Decodes pictures from files or memory and writes them as PNG. Both loaders hand their surface,
 * null on failure, to FromSurface, which converts it to packed RGBA and frees it. Each entry point
 * that needs SDL_image gets its calls through Img first and gives up if that returns null.
 * ReadPngSize goes without both libraries and reads the file's first bytes itself.
 */
#include "platform/render/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/CallTable.h"
#include "platform/SdlCalls.h"

namespace engine {
namespace {

// SDL_image's calls. The desktop loads the library (and the codecs it brings) when a picture
// is first decoded or saved, so headless runs, which decode nothing, never load it.
#define NF_IMAGE_CALLS(X, P) X(P, Init) X(P, Load) X(P, Load_RW) X(P, SavePNG)

struct ImageCalls {
    NF_IMAGE_CALLS(NF_CALL_FIELD, IMG_)
};

// Null, with the reason in `error`, when the library or a call is missing. Any thread.
const ImageCalls* Img(std::string* error) {
    return NF_CALL_TABLE(ImageCalls, NF_IMAGE_CALLS, IMG_, "libSDL2_image-2.0.so.0", error);
}

// Takes ownership of `loaded`. A null surface is accepted, so callers can pass a decoder's result
// straight in and get SDL's error text back.
std::optional<Image> FromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        if (error) *error = Sdl().GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = Sdl().ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the conversion is checked, so neither outcome leaks it.
    Sdl().FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = Sdl().GetError();
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    Sdl().LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while Image rows
    // have no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.Pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    Sdl().UnlockSurface(rgba);
    Sdl().FreeSurface(rgba);
    return image;
}

}  // namespace

bool ReadPngSize(const std::string& path, int& width, int& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Holds the 8-byte signature, the chunk length, the chunk type at 12, the width at 16 and the
    // height at 20. A shorter file fails the read.
    unsigned char header[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, kSignature, sizeof kSignature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
    // PNG numbers are big-endian: 00 00 02 80 gives 640. Each byte is widened before shifting,
    // since a high byte shifted by 24 could overflow an int.
    auto big = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t w = big(16), h = big(20);
    // PNG allows sizes from 1 to 2^31 - 1, which also fit an int. The caller's variables are left
    // untouched on failure.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void PrepareImageDecoding() {
    // A missing library is passed over here; the loaders call Img again and report the reason.
    if (const ImageCalls* img = Img(nullptr)) img->Init(IMG_INIT_PNG);
}

void EndDecodingThread() { Sdl().TLSCleanup(); }

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
    const ImageCalls* img = Img(error);
    if (!img) return std::nullopt;
    return FromSurface(img->Load(path.c_str()), error);
}

std::optional<Image> LoadImageMemory(const void* data, std::size_t size, std::string* error) {
    // SDL takes the size as an int, so a larger buffer must be refused before the cast.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        if (error) *error = "no image data";
        return std::nullopt;
    }
    const ImageCalls* img = Img(error);
    if (!img) return std::nullopt;
    SDL_RWops* rw = Sdl().RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close `rw` itself, even when decoding fails.
    return FromSurface(rw ? img->Load_RW(rw, 1) : nullptr, error);
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
    // The surface below points straight into `rgba`, so a buffer shorter than the stated size
    // would be read past its end.
    if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        if (error) *error = "cannot save an empty image";
        return false;
    }
    const ImageCalls* img = Img(error);
    if (!img) return false;
    // SDL only reads the pixels; the surface does not own them.
    SDL_Surface* surface = Sdl().CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = Sdl().GetError();
        return false;
    }
    int rc = img->SavePNG(surface, path.c_str());
    // Releases the surface on success and failure alike; the pixels remain the image's.
    Sdl().FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + Sdl().GetError();
        return false;
    }
    return true;
}

}  // namespace engine
