#pragma once
// Pictures to and from files, through SDL_image. None of these throws; failures come back as
// an empty optional or false, with the reason in `error` when asked for.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace engine {

// Any format SDL_image reads (PNG for our assets), as straight-alpha RGBA. Safe on a worker
// thread once PrepareImageDecoding has run on the main thread.
std::optional<Image> LoadImageFile(const std::string& path, std::string* error = nullptr);
// Sets up SDL_image's PNG reader, which is not safe to do from two threads at once.
void PrepareImageDecoding();
// Frees what SDL keeps for the calling worker thread (its error text); call it before the worker
// ends, since SDL frees it by itself only for threads it started.
void EndDecodingThread();
// The width and height a PNG file's header gives, without decoding it; false when the file
// cannot be read or is not a PNG.
bool ReadPngSize(const std::string& path, int& width, int& height);
std::optional<Image> LoadImageMemory(const void* data, std::size_t size, std::string* error = nullptr);

// Writes a PNG (IMG_SavePNG). False for an empty image or a file that cannot be written.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
