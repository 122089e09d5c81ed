/*
 * Turns a text layout into one picture and reuses recent pictures through a process-wide cache. A
 * request is reduced to a string key that is looked up first; on a miss the runs are rendered,
 * measured and copied into one image, and the result is stored if it is small enough. Key and
 * drawing round positions in the same way, so equal keys mean equal pictures. Whatever starts to
 * influence the drawing must therefore enter the key too.
 */
#include "platform/ui/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/ui/Fonts.h"

namespace engine::ui {
namespace {

// Copies `run` into `target` at (x, y), keeping whichever pixel covers more.
void Blit(const Image& run, Image& target, int x, int y) {
    for (int ry = 0; ry < run.height; ++ry) {
        int ty = y + ry;
        if (ty < 0 || ty >= target.height) continue;
        for (int rx = 0; rx < run.width; ++rx) {
            int tx = x + rx;
            if (tx < 0 || tx >= target.width) continue;
            const std::uint8_t* s = run.Pixel(rx, ry);
            std::uint8_t* d = target.Pixel(tx, ty);
            // Overlapping runs do not add up: alpha 200 over 120 leaves 200, and on a tie the
            // earlier pixel stays.
            if (s[3] > d[3]) std::copy(s, s + 4, d);
        }
    }
}

int LineTop(const TextLayout& layout, std::size_t line) {
    // Rounds the product instead of summing rounded heights, so the error does not grow down the
    // text: with a line height of 18.4 the lines start at 0, 18, 37 and 55.
    return static_cast<int>(std::lround(static_cast<float>(line) * layout.lineHeight));
}

// Everything the picture depends on: the size, and each run's style, place and text (its
// length first, so no text can pass for another).
std::string KeyOf(const TextLayout& layout, int pixelSize) {
    // For size 24, height 36.8 and one regular run "Hi" at x 0.4 the key is "24 37", a line break,
    // then "0 r0:2:Hi".
    std::string key = std::to_string(pixelSize) + ' ' + std::to_string(static_cast<int>(std::ceil(layout.height)));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        key += '\n';
        key += std::to_string(LineTop(layout, i));
        for (const LaidOutItem& item : layout.lines[i].items) {
            key += item.isSprite ? " s" : item.style.bold ? " b" : " r";
            key += std::to_string(std::lround(item.x));
            // An icon draws nothing here, but its x still shows in its source rectangle, so only
            // its place counts.
            if (item.isSprite) continue;
            key += ':' + std::to_string(item.text.size()) + ':';
            key += item.text;
        }
    }
    return key;
}

std::shared_ptr<TextRaster> Draw(const TextLayout& layout, int pixelSize) {
    auto raster = std::make_shared<TextRaster>();
    // Icons get an entry as well, so sources[i][k] belongs to item k of line i.
    raster->sources.assign(layout.lines.size(), {});
    std::vector<std::vector<Image>> runs(layout.lines.size());
    int width = 0, height = static_cast<int>(std::ceil(layout.height));
    // The first pass renders and measures, because the picture's size must be known before
    // anything can be copied into it.
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const int top = LineTop(layout, i);
        for (const LaidOutItem& item : layout.lines[i].items) {
            Image run = item.isSprite ? Image{} : Fonts::Render(item.text, pixelSize, item.style.bold);
            const int x = static_cast<int>(std::lround(item.x));
            raster->sources[i].push_back(
                {static_cast<float>(x), static_cast<float>(top), static_cast<float>(run.width), static_cast<float>(run.height)});
            width = std::max(width, x + run.width);
            // A run may reach below the layout: 22 pixels starting at 18 make a picture 40 high
            // even if the layout asks for 37.
            height = std::max(height, top + run.height);
            runs[i].push_back(std::move(run));
        }
    }
    if (width <= 0 || height <= 0) return raster;
    auto picture = std::make_shared<Image>(width, height);
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (std::size_t k = 0; k < runs[i].size(); ++k)
            if (!runs[i][k].Empty())
                Blit(runs[i][k], *picture, static_cast<int>(raster->sources[i][k].x), static_cast<int>(raster->sources[i][k].y));
    raster->sprite = Sprite::FromImage("text", std::move(picture));
    return raster;
}

std::size_t PixelsOf(const TextRaster& raster) {
    // Widened before multiplying, so the product is not computed in int.
    return raster.sprite ? static_cast<std::size_t>(raster.sprite->PictureWidth()) * raster.sprite->PictureHeight() : 0;
}

class KeptRasters {
public:
    std::shared_ptr<const TextRaster> Get(const TextLayout& layout, int pixelSize) {
        if (fonts_ != Fonts::Generation()) {
            kept_.clear();
            pixels_ = 0;
            fonts_ = Fonts::Generation();
        }
        std::string key = KeyOf(layout, pixelSize);
        if (auto known = kept_.find(key); known != kept_.end()) {
            // A fresh stamp moves this entry to the back of the queue for dropping.
            known->second.used = ++clock_;
            return known->second.raster;
        }
        std::shared_ptr<const TextRaster> raster = Draw(layout, pixelSize);
        ++made_;
        const std::size_t pixels = PixelsOf(*raster);
        // Leaves before storing, so a large picture pushes no small ones out; it is drawn anew at
        // each request. A 512 by 256 picture is exactly at the limit and is still kept.
        if (pixels > kLargestKeptTextRaster) return raster;
        kept_.emplace(std::move(key), Kept{raster, pixels, ++clock_});
        // The new entry has the highest stamp and fits both limits alone, so the loop ends before
        // reaching it.
        pixels_ += pixels;
        while (kept_.size() > kKeptTextRasters || pixels_ > kKeptTextRasterPixels) DropOldest();
        return raster;
    }
    std::size_t Count() const { return kept_.size(); }
    std::size_t Made() const { return made_; }

private:
    struct Kept {
        std::shared_ptr<const TextRaster> raster;
        std::size_t pixels = 0;
        std::uint64_t used = 0;
    };
    // Needs at least one entry, which either exceeded limit implies. Subtracting the pixels keeps
    // pixels_ equal to the sum over kept_.
    void DropOldest() {
        auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        pixels_ -= oldest->second.pixels;
        kept_.erase(oldest);
    }

    std::unordered_map<std::string, Kept> kept_;
    std::size_t pixels_ = 0;
    std::uint64_t clock_ = 0;
    std::size_t made_ = 0;
    std::uint64_t fonts_ = 0;
};

KeptRasters& Kept() {
    static KeptRasters kept;
    return kept;
}

}  // namespace

std::shared_ptr<const TextRaster> RasterizeText(const TextLayout& layout, int pixelSize) {
    return Kept().Get(layout, pixelSize);
}

std::size_t KeptTextRasterCount() { return Kept().Count(); }
std::size_t TextRastersMade() { return Kept().Made(); }

}  // namespace engine::ui
