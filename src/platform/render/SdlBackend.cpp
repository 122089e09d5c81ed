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
#include "platform/SdlCalls.h"
#include "platform/render/TexturePages.h"
#include "platform/render/VisibleParts.h"

namespace engine {
namespace {

class SdlTexture;

SDL_Texture* NewTexture(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = Sdl().CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        log::Error(std::string("render: cannot create a ") + std::to_string(w) + "x" + std::to_string(h) +
                   " texture: " + Sdl().GetError());
        return nullptr;
    }
    Sdl().SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Sdl().SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* Upload(SDL_Renderer* renderer, const std::uint8_t* rgba, int w, int h) {
    SDL_Texture* t = NewTexture(renderer, w, h);
    if (!t) return nullptr;
    std::vector<std::uint8_t> argb(static_cast<std::size_t>(w) * h * 4);
    Sdl().ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    Sdl().UpdateTexture(t, nullptr, argb.data(), w * 4);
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
    Sdl().ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    return argb;
}

// The picture's pixels at a grayscale level (0: as is, kGrayscaleSteps: fully gray), straight RGBA.
std::vector<std::uint8_t> GrayPixels(const Image& src, int level) {
    std::vector<std::uint8_t> gray(src.rgba);
    const float amount = static_cast<float>(level) / kGrayscaleSteps;
    for (std::size_t i = 0; level > 0 && i + 3 < gray.size(); i += 4) {
        float r = gray[i], g = gray[i + 1], b = gray[i + 2];
        float lum = 0.299f * r + 0.587f * g + 0.114f * b;
        auto mix = [&](float c) { return static_cast<std::uint8_t>(std::clamp(c + (lum - c) * amount + 0.5f, 0.0f, 255.0f)); };
        gray[i] = mix(r);
        gray[i + 1] = mix(g);
        gray[i + 2] = mix(b);
    }
    return gray;
}

// A region of the picture stretched to width x height with SDL's own linear filter: the
// pixels SDL's software renderer makes in a temporary surface each time it draws that region
// at that size with blending, colour or clipping (SDL 2.26), made once.
SDL_Texture* Prescale(SDL_Renderer* renderer, const std::vector<std::uint8_t>& rgba, int pictureWidth, int pictureHeight,
                      const SDL_Rect& region, int width, int height) {
    SDL_Surface* from = Sdl().CreateRGBSurfaceWithFormat(0, pictureWidth, pictureHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = Sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (from && to &&
        Sdl().ConvertPixels(pictureWidth, pictureHeight, SDL_PIXELFORMAT_RGBA32, rgba.data(), pictureWidth * 4,
                          SDL_PIXELFORMAT_ARGB8888, from->pixels, from->pitch) == 0) {
        SDL_Rect source = region;
        if (Sdl().SoftStretchLinear(from, &source, to, nullptr) == 0) {
            texture = NewTexture(renderer, width, height);
            if (texture) Sdl().UpdateTexture(texture, nullptr, to->pixels, to->pitch);
        }
    }
    Sdl().FreeSurface(from);
    Sdl().FreeSurface(to);
    return texture;
}

// A page's texture is only as tall as its shelves reach (the page's full width, a power-of-two
// height from kFirstPageHeight up): a fresh 2048x2048 texture cost the first frame about 11 ms
// on a software GL driver, for rows nothing was on. It grows, its pictures uploaded again,
// when a shelf passes its bottom; the same pixels are drawn either way.
constexpr int kFirstPageHeight = 256;

struct PageTexture {
    SDL_Texture* texture = nullptr;
    int height = 0;
};

// The textures made on one SDL renderer, so the renderer can free them before it goes away
// even when sprites keep their Texture objects longer, and the shared pages small ones sit on.
struct TextureRegistry {
    SDL_Renderer* renderer = nullptr;
    RenderStats* stats = nullptr;
    SdlBackend* backend = nullptr;  // its pending quads go out before a page they use is remade
    std::unordered_set<SdlTexture*> live;
    TexturePages pages;
    std::vector<PageTexture> pageTextures;

    // Puts the picture on a page; none when it is too large or the page cannot be made.
    std::optional<TexturePages::Place> Share(const Image& image) {
        auto place = pages.Allocate(image.width, image.height);
        if (!place) return std::nullopt;
        pageTextures.resize(static_cast<std::size_t>(pages.PageCount()));
        if (!Fit(place->page)) {
            pages.Release(*place);
            return std::nullopt;
        }
        Put(place->page, *place, image);
        return place;
    }
    // Makes the page's texture reach its lowest shelf; false when it cannot be made.
    bool Fit(int page);
    void Put(int page, const TexturePages::Place& place, const Image& image) {
        const int g = TexturePages::kGutter;
        const SDL_Rect area{place.x - g, place.y - g, image.width + 2 * g, image.height + 2 * g};
        Sdl().UpdateTexture(pageTextures[static_cast<std::size_t>(page)].texture, &area, WithGutter(image).data(), area.w * 4);
    }
    void FreePages() {
        for (PageTexture& page : pageTextures)
            if (page.texture) Sdl().DestroyTexture(page.texture);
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
    const std::optional<TexturePages::Place>& PagePlace() const { return place_; }
    const Image& Source() const { return *source_; }

    // The texture at a grayscale level (0: colour, kGrayscaleSteps: fully gray), made on first use,
    // and where the picture sits on it: the colour picture of a small texture is on a shared page.
    struct Native {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, width = 1, height = 1;
    };
    Native At(int level) {
        if (level == 0 && place_ && registry_) {
            const PageTexture& page = registry_->pageTextures[static_cast<std::size_t>(place_->page)];
            return {page.texture, static_cast<float>(place_->x), static_cast<float>(place_->y),
                    static_cast<float>(TexturePages::kPageSize), static_cast<float>(page.height)};
        }
        return {Own(level), 0, 0, static_cast<float>(source_->width), static_cast<float>(source_->height)};
    }

    // The region at a grayscale level already stretched to width x height, for renderers that
    // scale on the CPU: made when the same region and size is asked for in a later frame than
    // the first time (a size that changes every frame, as in an animation, is left to SDL);
    // the last two are kept. Null: draw the texture as it is.
    SDL_Texture* Scaled(int level, const SDL_Rect& region, int width, int height, std::uint64_t frame) {
        if (!registry_ || source_->Empty()) return nullptr;
        const ScaledKey key{level, region.x, region.y, region.w, region.h, width, height};
        for (ScaledCopy& copy : scaled_)
            if (copy.texture && copy.key == key) {
                copy.lastFrame = frame;
                return copy.texture;
            }
        if (!(wanted_ && *wanted_ == key && wantedFrame_ != frame)) {
            wanted_ = key;
            wantedFrame_ = frame;
            return nullptr;
        }
        wanted_.reset();
        ScaledCopy& slot = *std::min_element(scaled_.begin(), scaled_.end(), [](const ScaledCopy& a, const ScaledCopy& b) {
            return a.lastFrame < b.lastFrame;
        });
        if (slot.texture) Sdl().DestroyTexture(slot.texture);
        slot = {key, Prescale(registry_->renderer, GrayPixels(*source_, level), source_->width, source_->height, region,
                              width, height), frame};
        if (registry_->stats) ++registry_->stats->uploads;
        return slot.texture;
    }

    // The parts worth drawing of a mostly transparent picture (VisibleParts.h); null when it
    // is drawn whole.
    const std::vector<Rect>* Parts() {
        if (!partsKnown_) {
            partsKnown_ = true;
            parts_ = VisibleParts(*source_);
        }
        return parts_.empty() ? nullptr : &parts_;
    }

    // Frees the SDL textures and the place on the page.
    void Release() {
        for (auto*& t : versions_) {
            if (t) Sdl().DestroyTexture(t);
            t = nullptr;
        }
        for (ScaledCopy& copy : scaled_) {
            if (copy.texture) Sdl().DestroyTexture(copy.texture);
            copy = {};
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
            slot = Upload(registry_->renderer, GrayPixels(src, level).data(), src.width, src.height);
            if (registry_->stats) ++registry_->stats->uploads;
        }
        return slot;
    }

    struct ScaledKey {
        int level = 0, x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledCopy {
        ScaledKey key;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };

    TextureRegistry* registry_;
    std::shared_ptr<const Image> source_;
    std::array<SDL_Texture*, kGrayscaleSteps + 1> versions_{};
    std::optional<TexturePages::Place> place_;
    std::array<ScaledCopy, 2> scaled_{};
    bool partsKnown_ = false;
    std::vector<Rect> parts_;
    std::optional<ScaledKey> wanted_;
    std::uint64_t wantedFrame_ = 0;
};

bool TextureRegistry::Fit(int page) {
    PageTexture& t = pageTextures[static_cast<std::size_t>(page)];
    const int needed = pages.UsedHeight(page);
    if (t.texture && t.height >= needed) return true;
    int height = std::max(kFirstPageHeight, t.height);
    while (height < needed) height *= 2;
    height = std::min(height, TexturePages::kPageSize);
    SDL_Texture* grown = NewTexture(renderer, TexturePages::kPageSize, height);
    if (!grown) return false;
    if (t.texture) {
        if (backend) backend->Flush();
        Sdl().DestroyTexture(t.texture);
    }
    t = {grown, height};
    for (SdlTexture* texture : live)
        if (const auto& place = texture->PagePlace(); place && place->page == page) {
            Put(page, *place, texture->Source());
            if (stats) ++stats->uploads;
        }
    return true;
}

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

    // The batch being built: quads of one texture (or page), blend mode and clip. Its quads go
    // out in one SDL call, except where a software renderer draws some from scaled copies.
    bool batchOpen = false;
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    // The quads not sent yet, all drawn with `pendingTexture`.
    SDL_Texture* pendingTexture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // SDL's software renderer scales on the CPU, into a new temporary surface at every draw:
    // scaled quads are drawn from copies made at their size instead.
    bool cpuScaling = false;

    // Plain quads are drawn with this white texture: SDL's software renderer ignores the blend
    // mode of untextured axis-aligned quads (SDL 2.26), and it keeps one code path. It is not
    // 1x1 because that renderer clips an upright quad by shrinking its source rectangle in
    // whole texels: a 1x1 source cut by the clip became nothing.
    SDL_Texture* white = nullptr;

    // The clip in force (viewport pixels), or none.
    std::optional<SDL_Rect> clip;
    bool clipEmpty = false;

    // The viewport's clear waits for the frame's first quad: one that covers the viewport
    // and replaces what is below (an opaque backdrop) makes it needless.
    std::optional<Color> pendingClear;
    bool clearWholeOutput = false;  // the viewport is the whole output: SDL_RenderClear
};

constexpr int kWhiteSize = 64;

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {
    impl_->registry.stats = &stats_;
    impl_->registry.backend = this;
}

SdlBackend::~SdlBackend() { Detach(); }

void SdlBackend::Attach(SDL_Renderer* renderer) {
    sdl_ = renderer;
    impl_->registry.renderer = renderer;
    const std::vector<std::uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
    impl_->white = Upload(renderer, white.data(), kWhiteSize, kWhiteSize);
    SDL_RendererInfo info{};
    impl_->cpuScaling = Sdl().GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software";
    if (impl_->white) Sdl().SetTextureScaleMode(impl_->white, SDL_ScaleModeNearest);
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
    if (impl_->white) Sdl().DestroyTexture(impl_->white);
    impl_->white = nullptr;
    Sdl().DestroyRenderer(sdl_);
    sdl_ = nullptr;
    impl_->registry.renderer = nullptr;
}

int SdlBackend::ViewportWidth() const { return static_cast<int>(viewport_.width); }
int SdlBackend::ViewportHeight() const { return static_cast<int>(viewport_.height); }

int SdlBackend::OutputWidth() const {
    int w = 0, h = 0;
    if (sdl_) Sdl().GetRendererOutputSize(sdl_, &w, &h);
    return w;
}

int SdlBackend::OutputHeight() const {
    int w = 0, h = 0;
    if (sdl_) Sdl().GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

const char* SdlBackend::DriverName() const {
    SDL_RendererInfo info{};
    if (!sdl_ || Sdl().GetRendererInfo(sdl_, &info) != 0) return "none";
    return info.name;
}

void SdlBackend::ApplyViewport() {
    if (!sdl_) return;
    SDL_Rect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.width),
                static_cast<int>(viewport_.height)};
    Sdl().RenderSetViewport(sdl_, &vp);
}

void SdlBackend::BeginFrame(Color clear) {
    stats_.StartFrame();
    if (!sdl_) return;
    Flush();
    int ow = 0, oh = 0;
    Sdl().GetRendererOutputSize(sdl_, &ow, &oh);
    viewport_ = ComputeViewport(ow, oh);
    impl_->clip.reset();
    impl_->clipEmpty = false;
    Sdl().RenderSetClipRect(sdl_, nullptr);

    impl_->clearWholeOutput = viewport_.x == 0 && viewport_.y == 0 && static_cast<int>(viewport_.width) == ow &&
                              static_cast<int>(viewport_.height) == oh;
    if (!impl_->clearWholeOutput) {
        Sdl().RenderSetViewport(sdl_, nullptr);
        Sdl().SetRenderDrawColor(sdl_, To8(letterboxColor.r), To8(letterboxColor.g), To8(letterboxColor.b), 255);
        Sdl().RenderClear(sdl_);
        ApplyViewport();
    }
    impl_->pendingClear = clear;
}

void SdlBackend::ClearIfPending() {
    Impl& s = *impl_;
    if (!s.pendingClear || !sdl_) return;
    const Color clear = *s.pendingClear;
    s.pendingClear.reset();
    Sdl().SetRenderDrawColor(sdl_, To8(clear.r), To8(clear.g), To8(clear.b), To8(clear.a));
    if (s.clearWholeOutput) {
        Sdl().RenderSetViewport(sdl_, nullptr);
        Sdl().RenderClear(sdl_);
        ApplyViewport();
        return;
    }
    // Only the viewport, and whatever clip is in force: none is set while a clear waits.
    Sdl().SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    Sdl().RenderFillRect(sdl_, nullptr);
}

void SdlBackend::ClearUnlessCovered(const QuadCorners& q, BlendMode blend) {
    Impl& s = *impl_;
    if (!s.pendingClear) return;
    const float x0 = std::min(q.topLeft.x, q.topRight.x), x1 = std::max(q.topLeft.x, q.topRight.x);
    const float y0 = std::min(q.topLeft.y, q.bottomLeft.y), y1 = std::max(q.topLeft.y, q.bottomLeft.y);
    const bool covers = blend == BlendMode::Opaque && !s.clip && IsUpright(q) && x0 <= 0 && y0 <= 0 &&
                        x1 >= viewport_.width && y1 >= viewport_.height;
    if (covers) {
        s.pendingClear.reset();
        return;
    }
    ClearIfPending();
}

void SdlBackend::EndFrame() {
    if (sdl_) {
        ClearIfPending();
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
    ++stats_.uploads;
    return std::make_shared<SdlTexture>(&impl_->registry, std::move(image));
}

void SdlBackend::Flush() {
    ClearIfPending();
    SendPending();
    impl_->batchOpen = false;
}

void SdlBackend::SendPending() {
    Impl& s = *impl_;
    if (s.indices.empty() || !sdl_) return;
    if (s.pendingTexture) Sdl().SetTextureBlendMode(s.pendingTexture, s.batchBlend);
    Sdl().RenderGeometry(sdl_, s.pendingTexture, s.vertices.data(), static_cast<int>(s.vertices.size()), s.indices.data(),
                       static_cast<int>(s.indices.size()));
    s.vertices.clear();
    s.indices.clear();
}

namespace {

// The copy a software renderer draws an upright, unflipped textured quad from, when the quad
// scales its region; null otherwise. Sizes are worked out as SDL does (its rectangle from the
// quad's corners, truncated), so the copy is drawn pixel for pixel.
SDL_Texture* ScaledCopyFor(SdlTexture& texture, int level, const SdlTexture::Native& at, const SdlBackend::UvBox& uv,
                           const QuadCorners& q, std::uint64_t frame) {
    const float u0 = uv.u0, v0 = uv.v0, u1 = uv.u1, v1 = uv.v1;
    if (!IsUpright(q) || q.topLeft.x >= q.topRight.x || q.topLeft.y >= q.bottomLeft.y) return nullptr;
    const int width = static_cast<int>(q.bottomRight.x - q.topLeft.x);
    const int height = static_cast<int>(q.bottomRight.y - q.topLeft.y);
    const int sx = static_cast<int>(u0 * at.width), sy = static_cast<int>(v0 * at.height);
    SDL_Rect region{sx - static_cast<int>(at.x), sy - static_cast<int>(at.y),
                    static_cast<int>(u1 * at.width - static_cast<float>(sx)),
                    static_cast<int>(v1 * at.height - static_cast<float>(sy))};
    constexpr int kLargest = 4096;
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return nullptr;
    if (region.w <= 0 || region.h <= 0 || (region.w == width && region.h == height)) return nullptr;
    if (region.x < 0 || region.y < 0 || region.x + region.w > texture.Width() || region.y + region.h > texture.Height())
        return nullptr;
    return texture.Scaled(level, region, width, height, frame);
}

}  // namespace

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
    SDL_Texture* drawWith = s.white;
    SdlTexture* own = nullptr;
    UvBox uv;
    if (texture) {
        own = dynamic_cast<SdlTexture*>(const_cast<Texture*>(texture));
        int level = GrayscaleStep(options.grayscale);
        const SdlTexture::Native at = (own && own->Registry() == &s.registry) ? own->At(level) : SdlTexture::Native{};
        native = at.texture;
        if (!native) {
            ++stats_.culled;
            return;
        }
        uv = {(at.x + source.x) / at.width, (at.y + source.y) / at.height, (at.x + source.xMax()) / at.width,
              (at.y + source.yMax()) / at.height};
        drawWith = native;
        if (s.cpuScaling) {
            if (SDL_Texture* scaled = ScaledCopyFor(*own, level, at, uv, q, stats_.frames)) {
                drawWith = scaled;
                uv = {};
            }
        }
    }
    SDL_BlendMode blend = ToSdl(options.blend);
    if (!s.batchOpen || native != s.batchTexture || blend != s.batchBlend) {
        SendPending();
        s.batchOpen = true;
        s.batchTexture = native;
        s.batchBlend = blend;
        ++stats_.batches;
    }
    if (drawWith != s.pendingTexture) SendPending();
    s.pendingTexture = drawWith;

    const SDL_Color c{To8(options.tint.r), To8(options.tint.g), To8(options.tint.b), To8(options.tint.a)};
    const Rect bounds{cx0, cy0, cx1 - cx0, cy1 - cy0};
    ++stats_.quads;
    const bool whole = own && source == Rect{0, 0, static_cast<float>(own->Width()), static_cast<float>(own->Height())};
    const std::vector<Rect>* parts = whole && !s.cpuScaling && IsUpright(q) ? own->Parts() : nullptr;
    if (parts) ClearIfPending();
    else ClearUnlessCovered(q, options.blend);
    if (!parts) {
        PushQuad(q, c, uv);
        stats_.CountCover(q, bounds, options.blend);
        return;
    }
    // Only the visible parts of a mostly transparent picture: the same pixels for far fewer.
    const float w = static_cast<float>(own->Width()), h = static_cast<float>(own->Height());
    const Vec2 across = q.topRight - q.topLeft, down = q.bottomLeft - q.topLeft;
    auto at = [&](float x, float y) { return q.topLeft + across * (x / w) + down * (y / h); };
    for (const Rect& part : *parts) {
        const QuadCorners piece{at(part.x, part.y), at(part.xMax(), part.y), at(part.xMax(), part.yMax()),
                                at(part.x, part.yMax())};
        const float px0 = std::min(piece.topLeft.x, piece.topRight.x), px1 = std::max(piece.topLeft.x, piece.topRight.x);
        const float py0 = std::min(piece.topLeft.y, piece.bottomLeft.y), py1 = std::max(piece.topLeft.y, piece.bottomLeft.y);
        if (px1 <= cx0 || px0 >= cx1 || py1 <= cy0 || py0 >= cy1) continue;
        PushQuad(piece, c, {uv.u0 + (uv.u1 - uv.u0) * part.x / w, uv.v0 + (uv.v1 - uv.v0) * part.y / h,
                            uv.u0 + (uv.u1 - uv.u0) * part.xMax() / w, uv.v0 + (uv.v1 - uv.v0) * part.yMax() / h});
        stats_.CountCover(piece, bounds, options.blend);
    }
}

void SdlBackend::PushQuad(const QuadCorners& q, const SDL_Color& c, const UvBox& uv) {
    Impl& s = *impl_;
    const int base = static_cast<int>(s.vertices.size());
    s.vertices.push_back({{q.topLeft.x, q.topLeft.y}, c, {uv.u0, uv.v0}});
    s.vertices.push_back({{q.topRight.x, q.topRight.y}, c, {uv.u1, uv.v0}});
    s.vertices.push_back({{q.bottomRight.x, q.bottomRight.y}, c, {uv.u1, uv.v1}});
    s.vertices.push_back({{q.bottomLeft.x, q.bottomLeft.y}, c, {uv.u0, uv.v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) s.indices.push_back(base + k);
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
    Sdl().RenderSetClipRect(sdl_, s.clip ? &*s.clip : nullptr);
}

Image SdlBackend::ReadPixels() {
    Image image(ViewportWidth(), ViewportHeight());
    if (!sdl_ || image.Empty()) return image;
    Flush();
    // A null rectangle reads the viewport.
    if (Sdl().RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        log::Error(std::string("render: cannot read pixels: ") + Sdl().GetError());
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
    Sdl().RenderSetViewport(sdl_, nullptr);
    int rc = Sdl().RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
    ApplyViewport();
    if (impl_->clip) Sdl().RenderSetClipRect(sdl_, &*impl_->clip);
    if (rc != 0) {
        log::Error(std::string("render: cannot read pixels: ") + Sdl().GetError());
        return Image{};
    }
    FinishReadBack(image);
    return image;
}

SDL_Window* CreateGlWindowWithoutDepth(const char* title, int x, int y, int width, int height, unsigned flags) {
    constexpr int kSdlDefaultDepthBits = 16;
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = Sdl().CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, kSdlDefaultDepthBits);
    return window;
}

}  // namespace engine
