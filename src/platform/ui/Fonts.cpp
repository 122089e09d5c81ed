/*
 * Opens SDL_ttf fonts on demand and uses them to measure text and turn it into pictures. Each
 * query fetches its font from one process-wide cache keyed by pixel size and weight; the first
 * request for a key loads and initialises the library if needed and opens the file. A failed open
 * stays in the cache as null, and then widths and heights are 0 and the rendered image is empty.
 * Changing the folder empties the cache and raises the generation number.
 */
#include "platform/ui/Fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "platform/Log.h"
#include "platform/CallTable.h"
#include "platform/SdlCalls.h"

#ifndef NF_FONT_DIR
#define NF_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine::ui {
namespace {

// SDL_ttf's calls. The desktop loads the library (and the font shaping it brings) when a font
// is first opened, so headless runs, which measure and draw no text, never load it.
#define NF_FONT_CALLS(X, P) \
    X(P, WasInit) X(P, Init) X(P, OpenFont) X(P, CloseFont) X(P, SizeUTF8) X(P, FontLineSkip) \
    X(P, RenderUTF8_Blended)

struct FontCalls {
    NF_FONT_CALLS(NF_CALL_FIELD, TTF_)
};

// Null, with the reason in `error`, when the library or a call is missing.
const FontCalls* Ttf(std::string& error) {
    return NF_CALL_TABLE(FontCalls, NF_FONT_CALLS, TTF_, "libSDL2_ttf-2.0.so.0", &error);
}

// The calls once a font is open (a font is only ever opened through them).
const FontCalls& OpenedTtf() {
    // The reason can be dropped: callers hold an open font, and Open returns one only after it has
    // obtained the table.
    std::string unused;
    return *Ttf(unused);
}

class FontCache {
public:
    ~FontCache() { CloseAll(); }

    TTF_Font* Get(int size, bool bold) {
        // Sizes below 1 share one entry: 0 and -3 are both opened as 1.
        size = std::max(1, size);
        auto key = std::make_pair(size, bold);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = Open(size, bold);
        fonts_[key] = font;  // a failed open is remembered too: tried once
        return font;
    }
    std::string directory;
    std::uint64_t generation = 1;

    void CloseAll() {
        for (auto& entry : fonts_)
            if (entry.second) OpenedTtf().CloseFont(entry.second);
        fonts_.clear();
        // Forgetting the reports as well lets a failure be logged again after a change of folder.
        reported_.clear();
    }

private:
    TTF_Font* Open(int size, bool bold) {
        std::string missing;
        const FontCalls* ttf = Ttf(missing);
        if (!ttf) {
            ReportOnce("SDL_ttf could not start: " + missing);
            return nullptr;
        }
        if (!ttf->WasInit() && ttf->Init() != 0) {
            ReportOnce("SDL_ttf could not start: " + std::string(Sdl().GetError()));
            return nullptr;
        }
        std::string path = Fonts::Directory() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        TTF_Font* font = ttf->OpenFont(path.c_str(), size);
        if (!font) ReportOnce("Cannot open font " + path + ": " + Sdl().GetError());
        return font;
    }
    void ReportOnce(const std::string& text) {
        // The part before the first colon is the key, so a library failure met at sizes 12 and 16
        // is logged once, while the regular and bold files, whose paths are in that part, are
        // reported separately.
        if (reported_.insert(text.substr(0, text.find(':'))).second) log::Error(text);
    }

    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

}  // namespace

std::string Fonts::Directory() {
    if (!Cache().directory.empty()) return Cache().directory;
    // A folder given to SetDirectory has won by now. A variable that is set but empty counts as
    // unset.
    const char* env = std::getenv("NF_FONT_DIR");
    return env && *env ? std::string(env) : std::string(NF_FONT_DIR);
}

void Fonts::SetDirectory(const std::string& directory) {
    // The cache key holds no folder, so a font left open would go on being served from the old
    // one.
    Cache().CloseAll();
    Cache().directory = directory;
    ++Cache().generation;
}

std::uint64_t Fonts::Generation() { return Cache().generation; }

bool Fonts::Available() { return Cache().Get(16, false) != nullptr; }

float Fonts::Width(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* font = Cache().Get(pixelSize, bold);
    int w = 0, h = 0;
    // SizeUTF8 answers non-zero on failure, which measures as 0 like a missing font.
    if (!font || utf8.empty() || OpenedTtf().SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float Fonts::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Cache().Get(pixelSize, bold);
    return font ? static_cast<float>(OpenedTtf().FontLineSkip(font)) : 0.0f;
}

engine::Image Fonts::Render(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* font = Cache().Get(pixelSize, bold);
    if (!font || utf8.empty()) return {};
    SDL_Surface* rendered = OpenedTtf().RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    // RGBA32 puts the bytes in memory as R, G, B, A whatever the byte order of the machine; the
    // copy below counts on four bytes a pixel.
    SDL_Surface* surface = Sdl().ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    Sdl().FreeSurface(rendered);
    if (!surface) return {};
    engine::Image image(surface->w, surface->h);
    Sdl().LockSurface(surface);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are copied one by one because the pitch may be larger than width times 4.
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        std::copy(row, row + surface->w * 4, image.Pixel(0, y));
    }
    Sdl().UnlockSurface(surface);
    Sdl().FreeSurface(surface);
    return image;
}

}  // namespace engine::ui
