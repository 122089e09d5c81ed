#include "platform/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Log.h"
#include "platform/render/TexturePages.h"

namespace engine {
namespace {

constexpr int kGrayLevels = kGrayscaleSteps;

class SdlTexture;

SDL_Texture* NewTexture(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        log::Error(std::string("render: cannot create a ") + std::to_string(w) + "x" + std::to_string(h) +
                   " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* Upload(SDL_Renderer* renderer, const std::uint8_t* rgba, int w, int h) {
    SDL_Texture* t = NewTexture(renderer, w, h);
    if (!t) return nullptr;
    std::vector<std::uint8_t> argb(static_cast<std::size_t>(w) * h * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    return t;
}

// The picture with its gutter (each edge pixel repeated once outward), as ARGB.
std::vector<std::uint8_t> WithGutter(const Image& image) {
    const int g = TexturePages::kGutter;
    const int w = image.width + 2 * g, h = image.height + 2 * g;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* from = image.Pixel(std::clamp(x - g, 0, image.width - 1), std::clamp(y - g, 0, image.height - 1));
            std::copy(from, from + 4, &rgba[(static_cast<std::size_t>(y) * w + x) * 4]);
        }
    std::vector<std::uint8_t> argb(rgba.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    return argb;
}

// The textures made on one SDL renderer, so the renderer can free them before it goes away
// even when sprites keep their Texture objects longer, and the shared pages small ones sit on.
struct TextureRegistry {
    SDL_Renderer* renderer = nullptr;
    RenderStats* stats = nullptr;
    std::unordered_set<SdlTexture*> live;
    TexturePages pages;
    std::vector<SDL_Texture*> pageTextures;

    // Puts the picture on a page; none when it is too large or the page cannot be made.
    std::optional<TexturePages::Place> Share(const Image& image) {
        auto place = pages.Allocate(image.width, image.height);
        if (!place) return std::nullopt;
        while (static_cast<int>(pageTextures.size()) < pages.PageCount())
            pageTextures.push_back(NewTexture(renderer, TexturePages::kPageSize, TexturePages::kPageSize));
        SDL_Texture* page = pageTextures[static_cast<std::size_t>(place->page)];
        if (!page) {
            pages.Release(*place);
            return std::nullopt;
        }
        const int g = TexturePages::kGutter;
        const SDL_Rect area{place->x - g, place->y - g, image.width + 2 * g, image.height + 2 * g};
        SDL_UpdateTexture(page, &area, WithGutter(image).data(), area.w * 4);
        return place;
    }
    void FreePages() {
        for (SDL_Texture*& page : pageTextures)
            if (page) SDL_DestroyTexture(page);
        pageTextures.clear();
        pages = TexturePages{};
    }
};

class SdlTexture final : public Texture {
public:
    SdlTexture(TextureRegistry* registry, std::shared_ptr<const Image> source)
        : registry_(registry), source_(std::move(source)) {
        registry_->live.insert(this);
        if (registry_->stats) registry_->stats->textures = registry_->live.size();
        if (source_->Empty()) return;
        place_ = registry_->Share(*source_);
        if (!place_) versions_[0] = Upload(registry_->renderer, source_->rgba.data(), source_->width, source_->height);
    }
    ~SdlTexture() override {
        Release();
        if (registry_) {
            registry_->live.erase(this);
            if (registry_->stats) registry_->stats->textures = registry_->live.size();
        }
    }
    int Width() const override { return source_->width; }
    int Height() const override { return source_->height; }
    const TextureRegistry* Registry() const { return registry_; }

    // The texture at a grayscale level (0: colour, kGrayLevels: fully gray), made on first use,
    // and where the picture sits on it: the colour picture of a small texture is on a shared page.
    struct Native {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, width = 1, height = 1;
    };
    Native At(int level) {
        if (level == 0 && place_ && registry_) {
            const float page = TexturePages::kPageSize;
            return {registry_->pageTextures[static_cast<std::size_t>(place_->page)], static_cast<float>(place_->x),
                    static_cast<float>(place_->y), page, page};
        }
        return {Own(level), 0, 0, static_cast<float>(source_->width), static_cast<float>(source_->height)};
    }

    // Frees the SDL textures and the place on the page.
    void Release() {
        for (auto*& t : versions_) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
        if (place_ && registry_) registry_->pages.Release(*place_);
        place_.reset();
    }
    // Called by the registry when the renderer goes away first (it frees the pages itself).
    void Orphan() {
        place_.reset();
        Release();
        registry_ = nullptr;
    }

private:
    SDL_Texture* Own(int level) {
        if (!registry_ || (!versions_[0] && !place_)) return nullptr;
        SDL_Texture*& slot = versions_[static_cast<std::size_t>(level)];
        if (!slot && level > 0) {
            const Image& src = *source_;
            std::vector<std::uint8_t> gray(src.rgba);
            float amount = static_cast<float>(level) / kGrayLevels;
            for (std::size_t i = 0; i + 3 < gray.size(); i += 4) {
                float r = gray[i], g = gray[i + 1], b = gray[i + 2];
                float lum = 0.299f * r + 0.587f * g + 0.114f * b;
                auto mix = [&](float c) { return static_cast<std::uint8_t>(std::clamp(c + (lum - c) * amount + 0.5f, 0.0f, 255.0f)); };
                gray[i] = mix(r);
                gray[i + 1] = mix(g);
                gray[i + 2] = mix(b);
            }
            slot = Upload(registry_->renderer, gray.data(), src.width, src.height);
        }
        return slot;
    }

    TextureRegistry* registry_;
    std::shared_ptr<const Image> source_;
    std::array<SDL_Texture*, kGrayLevels + 1> versions_{};
    std::optional<TexturePages::Place> place_;
};

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

std::uint8_t To8(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

void Unpremultiply(Image& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        unsigned a = image.rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (std::size_t k = 0; k < 3; ++k)
            image.rgba[i + k] = static_cast<std::uint8_t>(std::min(255u, (image.rgba[i + k] * 255u + a / 2) / a));
    }
}

}  // namespace

struct SdlBackend::Impl {
    TextureRegistry registry;

    // The batch being built.
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Plain quads are drawn with this white texture: SDL's software renderer ignores the blend
    // mode of untextured axis-aligned quads (SDL 2.26), and it keeps one code path. It is not
    // 1x1 because that renderer clips an upright quad by shrinking its source rectangle in
    // whole texels: a 1x1 source cut by the clip became nothing.
    SDL_Texture* white = nullptr;

    // The clip in force (viewport pixels), or none.
    std::optional<SDL_Rect> clip;
    bool clipEmpty = false;
};

constexpr int kWhiteSize = 64;

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) { impl_->registry.stats = &stats_; }

SdlBackend::~SdlBackend() { Detach(); }

void SdlBackend::Attach(SDL_Renderer* renderer) {
    sdl_ = renderer;
    impl_->registry.renderer = renderer;
    const std::vector<std::uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
    impl_->white = Upload(renderer, white.data(), kWhiteSize, kWhiteSize);
    if (impl_->white) SDL_SetTextureScaleMode(impl_->white, SDL_ScaleModeNearest);
    viewport_ = ComputeViewport(OutputWidth(), OutputHeight());
    ApplyViewport();
}

void SdlBackend::Detach() {
    if (!sdl_) return;
    impl_->vertices.clear();
    impl_->indices.clear();
    for (SdlTexture* t : impl_->registry.live) t->Orphan();
    impl_->registry.live.clear();
    impl_->registry.FreePages();
    stats_.textures = 0;
    if (impl_->white) SDL_DestroyTexture(impl_->white);
    impl_->white = nullptr;
    SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    impl_->registry.renderer = nullptr;
}

int SdlBackend::ViewportWidth() const { return static_cast<int>(viewport_.width); }
int SdlBackend::ViewportHeight() const { return static_cast<int>(viewport_.height); }

int SdlBackend::OutputWidth() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return w;
}

int SdlBackend::OutputHeight() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

const char* SdlBackend::DriverName() const {
    SDL_RendererInfo info{};
    if (!sdl_ || SDL_GetRendererInfo(sdl_, &info) != 0) return "none";
    return info.name;
}

void SdlBackend::ApplyViewport() {
    if (!sdl_) return;
    SDL_Rect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.width),
                static_cast<int>(viewport_.height)};
    SDL_RenderSetViewport(sdl_, &vp);
}

void SdlBackend::BeginFrame(Color clear) {
    stats_.quads = stats_.culled = stats_.batches = 0;
    if (!sdl_) return;
    Flush();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    viewport_ = ComputeViewport(ow, oh);
    impl_->clip.reset();
    impl_->clipEmpty = false;
    SDL_RenderSetClipRect(sdl_, nullptr);

    bool full = viewport_.x == 0 && viewport_.y == 0 && static_cast<int>(viewport_.width) == ow &&
                static_cast<int>(viewport_.height) == oh;
    if (full) {
        SDL_RenderSetViewport(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, To8(clear.r), To8(clear.g), To8(clear.b), To8(clear.a));
        SDL_RenderClear(sdl_);
        ApplyViewport();
    } else {
        SDL_RenderSetViewport(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, To8(letterboxColor.r), To8(letterboxColor.g), To8(letterboxColor.b), 255);
        SDL_RenderClear(sdl_);
        ApplyViewport();
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, To8(clear.r), To8(clear.g), To8(clear.b), To8(clear.a));
        SDL_RenderFillRect(sdl_, nullptr);
    }
}

void SdlBackend::EndFrame() {
    if (sdl_) {
        Flush();
        Finish();
    }
    ++stats_.frames;
}

std::shared_ptr<Texture> SdlBackend::CreateTexture(const Image& image) {
    return CreateTextureShared(std::make_shared<const Image>(image));
}

std::shared_ptr<Texture> SdlBackend::CreateTextureShared(std::shared_ptr<const Image> image) {
    if (!image || !sdl_) return nullptr;
    return std::make_shared<SdlTexture>(&impl_->registry, std::move(image));
}

void SdlBackend::Flush() {
    Impl& s = *impl_;
    if (s.indices.empty() || !sdl_) return;
    if (s.batchTexture) SDL_SetTextureBlendMode(s.batchTexture, s.batchBlend);
    SDL_RenderGeometry(sdl_, s.batchTexture, s.vertices.data(), static_cast<int>(s.vertices.size()), s.indices.data(),
                       static_cast<int>(s.indices.size()));
    ++stats_.batches;
    s.vertices.clear();
    s.indices.clear();
}

void SdlBackend::DrawQuad(const Texture* texture, const Rect& source, const QuadCorners& q, const DrawOptions& options) {
    Impl& s = *impl_;
    if (!sdl_ || s.clipEmpty || options.tint.a <= 0.0f) {
        ++stats_.culled;
        return;
    }
    // Drop quads wholly outside the viewport (or the clip).
    float x0 = std::min({q.topLeft.x, q.topRight.x, q.bottomRight.x, q.bottomLeft.x});
    float x1 = std::max({q.topLeft.x, q.topRight.x, q.bottomRight.x, q.bottomLeft.x});
    float y0 = std::min({q.topLeft.y, q.topRight.y, q.bottomRight.y, q.bottomLeft.y});
    float y1 = std::max({q.topLeft.y, q.topRight.y, q.bottomRight.y, q.bottomLeft.y});
    float cx0 = 0, cy0 = 0, cx1 = viewport_.width, cy1 = viewport_.height;
    if (s.clip) {
        cx0 = static_cast<float>(s.clip->x);
        cy0 = static_cast<float>(s.clip->y);
        cx1 = cx0 + static_cast<float>(s.clip->w);
        cy1 = cy0 + static_cast<float>(s.clip->h);
    }
    if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) {
        ++stats_.culled;
        return;
    }

    SDL_Texture* native = s.white;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        auto* t = dynamic_cast<SdlTexture*>(const_cast<Texture*>(texture));
        int level = static_cast<int>(std::lround(Clamp01(options.grayscale) * kGrayLevels));
        const SdlTexture::Native at = (t && t->Registry() == &s.registry) ? t->At(level) : SdlTexture::Native{};
        native = at.texture;
        if (!native) {
            ++stats_.culled;
            return;
        }
        u0 = (at.x + source.x) / at.width;
        v0 = (at.y + source.y) / at.height;
        u1 = (at.x + source.xMax()) / at.width;
        v1 = (at.y + source.yMax()) / at.height;
    }
    SDL_BlendMode blend = ToSdl(options.blend);
    if (!s.indices.empty() && (native != s.batchTexture || blend != s.batchBlend)) Flush();
    s.batchTexture = native;
    s.batchBlend = blend;

    SDL_Color c{To8(options.tint.r), To8(options.tint.g), To8(options.tint.b), To8(options.tint.a)};
    int base = static_cast<int>(s.vertices.size());
    s.vertices.push_back({{q.topLeft.x, q.topLeft.y}, c, {u0, v0}});
    s.vertices.push_back({{q.topRight.x, q.topRight.y}, c, {u1, v0}});
    s.vertices.push_back({{q.bottomRight.x, q.bottomRight.y}, c, {u1, v1}});
    s.vertices.push_back({{q.bottomLeft.x, q.bottomLeft.y}, c, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) s.indices.push_back(base + k);
    ++stats_.quads;
}

void SdlBackend::SetClip(const std::optional<Rect>& clip) {
    Impl& s = *impl_;
    if (!sdl_) return;
    std::optional<SDL_Rect> next;
    bool empty = false;
    if (clip) {
        int vw = ViewportWidth(), vh = ViewportHeight();
        int x0 = std::clamp(static_cast<int>(std::lround(clip->x)), 0, vw);
        int y0 = std::clamp(static_cast<int>(std::lround(clip->y)), 0, vh);
        int x1 = std::clamp(static_cast<int>(std::lround(clip->xMax())), 0, vw);
        int y1 = std::clamp(static_cast<int>(std::lround(clip->yMax())), 0, vh);
        if (x1 <= x0 || y1 <= y0) {
            empty = true;
        } else {
            next = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    auto same = [](const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
    };
    if (empty == s.clipEmpty && same(next, s.clip)) return;
    Flush();
    s.clipEmpty = empty;
    s.clip = next;
    if (empty) return;  // nothing draws until the clip changes; SDL's clip is left as it was
    SDL_RenderSetClipRect(sdl_, s.clip ? &*s.clip : nullptr);
}

Image SdlBackend::ReadPixels() {
    Image image(ViewportWidth(), ViewportHeight());
    if (!sdl_ || image.Empty()) return image;
    Flush();
    // A null rectangle reads the viewport.
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        log::Error(std::string("render: cannot read pixels: ") + SDL_GetError());
        return Image{};
    }
    FinishReadBack(image);
    return image;
}

// Read-backs come premultiplied; an opaque output only needs its alpha set.
void SdlBackend::FinishReadBack(Image& image) const {
    if (opaqueOutput_) {
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    } else {
        Unpremultiply(image);
    }
}

Image SdlBackend::ReadOutputPixels() {
    Image image(OutputWidth(), OutputHeight());
    if (!sdl_ || image.Empty()) return image;
    Flush();
    SDL_RenderSetViewport(sdl_, nullptr);
    int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
    ApplyViewport();
    if (impl_->clip) SDL_RenderSetClipRect(sdl_, &*impl_->clip);
    if (rc != 0) {
        log::Error(std::string("render: cannot read pixels: ") + SDL_GetError());
        return Image{};
    }
    FinishReadBack(image);
    return image;
}

}  // namespace engine
