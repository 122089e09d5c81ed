/*
 * Lays out, rasterizes and draws marked-up labels, and reports which of them changed. Draw,
 * Layout, ItemRect and FontSizeUsed go through Refresh, which parses, lays out and rasterizes
 * again when its stored key no longer matches the inputs. The preferred size has its own key and
 * cache, as it does not depend on the rect's height. Layout and raster are in viewport pixels,
 * rects in canvas units; Scale() converts. Written or newly enabled texts wait in one list shared
 * by all engines until TakeChanged runs for theirs.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextRaster.h"

namespace engine::ui {
namespace {

RichText::SpriteResolver& Resolver() {
    static RichText::SpriteResolver resolver;
    return resolver;
}
// Part of each key: a new resolver may give another sprite for the same name, so layouts made with
// the old one must stop being current.
std::uint64_t g_resolverGeneration = 0;

// The share of the spare room that goes before the text: with 60 units to spare, Center moves a
// line by 30 and Right by 60.
float AlignShare(HorizontalAlign a) { return a == HorizontalAlign::Left ? 0.0f : a == HorizontalAlign::Center ? 0.5f : 1.0f; }
float AlignShare(VerticalAlign a) { return a == VerticalAlign::Top ? 0.0f : a == VerticalAlign::Middle ? 0.5f : 1.0f; }

// Whole-pixel placement for unrotated, unscaled text, so glyphs are not resampled.
QuadCorners Snap(QuadCorners q, const Rect& source) {
    // Only the top-left corner is rounded, and width and height are kept: a corner at 10.4 goes to
    // 10 and the glyphs keep their size.
    float w = q.topRight.x - q.topLeft.x, h = q.bottomLeft.y - q.topLeft.y;
    bool axisAligned = q.topLeft.y == q.topRight.y && q.topLeft.x == q.bottomLeft.x;
    if (!axisAligned || std::fabs(w - source.width) > 0.01f || std::fabs(h - source.height) > 0.01f) return q;
    Vec2 tl{std::round(q.topLeft.x), std::round(q.topLeft.y)};
    return {tl, tl + Vec2{w, 0}, tl + Vec2{w, h}, tl + Vec2{0, h}};
}

}  // namespace

void RichText::SetSpriteResolver(SpriteResolver resolver) {
    Resolver() = std::move(resolver);
    ++g_resolverGeneration;
}

std::shared_ptr<Sprite> RichText::ResolveSprite(const std::string& name) {
    return Resolver() ? Resolver()(name) : nullptr;
}

float RichText::Scale() const {
    const Canvas* canvas = Canvas::Of(gameObject());
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// At least 1, however small the font or scale. 36 units at scale 1.5 give 54 pixels.
int RichText::PixelSize(float units) const {
    return std::max(1, static_cast<int>(std::lround(units * Scale())));
}

std::string RichText::PlainText() const { return ui::PlainText(text.str()); }

namespace {

const int kTextTag = Engine::NewRegistryTag();

// Main thread only, as every scene object.
std::vector<Ref<RichText>>& ChangedTexts() {
    static std::vector<Ref<RichText>> texts;
    return texts;
}

// The style writes each engine's pass has seen; an entry left by an engine that is gone only
// costs a new one a look at all its texts.
std::uint64_t& SeenStyleWrites(const Engine& engine) {
    static std::vector<std::pair<const Engine*, std::uint64_t>> seen;
    for (auto& [e, writes] : seen)
        if (e == &engine) return writes;
    // Starts at a value no real count of writes reaches, so an engine's first pass looks at all
    // its texts.
    seen.emplace_back(&engine, ~std::uint64_t{0});
    return seen.back().second;
}

}  // namespace

int RichText::RegistryTag() const { return kTextTag; }
int RichTextRegistryTag() { return kTextTag; }

// The flag keeps a text to one entry, however often it is written.
void RichText::Queue() {
    if (queued_) return;
    queued_ = true;
    ChangedTexts().emplace_back(this);
}

// A hidden text need not be queued: OnEnable does it when the text is shown.
void RichText::TextChanged() {
    if (isActiveAndEnabled()) Queue();
}

void RichText::OnEnable() { Queue(); }

void RichText::TakeChanged(Engine& engine, const std::function<void(RichText&)>& visit) {
    std::vector<Ref<RichText>>& queued = ChangedTexts();
    std::uint64_t& seen = SeenStyleWrites(engine);
    const bool all = seen != StyleWrites();
    seen = StyleWrites();
    std::size_t kept = 0;
    // Compacts the list in place: entries of other engines move to the front, the rest drop out.
    // It goes by index and rereads the size because visit may write a text and so grow the list.
    for (std::size_t i = 0; i < queued.size(); ++i) {
        RichText* t = queued[i].get();
        if (!t) continue;
        if (&t->engine() != &engine) {
            queued[kept++] = queued[i];
            continue;
        }
        // Cleared before the visit, so that a write made during it can queue the text again, and
        // also for a disabled text, which OnEnable must be able to queue later.
        t->queued_ = false;
        if (!all && t->isActiveAndEnabled()) visit(*t);
    }
    queued.resize(kept);
    // After a style write the loop above only empties the list, so no text is visited twice. The
    // cast relies on only RichText objects being enrolled under this tag.
    if (all)
        for (Component* c : engine.Enrolled(kTextTag)) visit(*static_cast<RichText*>(c));
}

// The text last, as the dearest to compare.
bool RichText::SameStyle(const Key& key) const {
    // Alignment and colour are not compared, since they are applied at draw time. A new field that
    // changes the layout belongs here, in Key and in Refill.
    return key.fontSize == fontSize && key.minFontSize == minFontSize && key.bold == bold && key.wordWrap == wordWrap &&
           key.autoSize == autoSize;
}

bool RichText::SameContent(const Key& key) const { return SameStyle(key) && key.text == text.str(); }

bool RichText::IsCurrent(const Key& key, bool withHeight) const {
    Vec2 size = transform().size();
    return key.width == size.x && (!withHeight || key.height == size.y) &&
           key.resolverGeneration == g_resolverGeneration && key.scale == Scale() && SameContent(key);
}

void RichText::Refill(Key& key) const {
    Vec2 size = transform().size();
    // Keeps the buffer it has, as large as the text's own: a text that reserved room for the
    // longest it shows (a pooled label) never grows it here.
    key.text.reserve(text.capacity());
    key.text = text;
    key.fontSize = fontSize;
    key.minFontSize = minFontSize;
    key.width = size.x;
    key.height = size.y;
    key.scale = Scale();
    key.bold = bold;
    key.wordWrap = wordWrap;
    key.autoSize = autoSize;
    key.resolverGeneration = g_resolverGeneration;
}

// An unchanged version says the text is the one last watched; a new one is compared, since a
// text written and written back within a frame is no change.
bool RichText::TakeContentChange() {
    if (watchedValid_ && watchedVersion_ == text.Version() && SameStyle(watched_)) return false;
    // Stored before the comparison, so a text written and written back is compared once; the next
    // call returns at the version check.
    watchedVersion_ = text.Version();
    if (watchedValid_ && SameContent(watched_)) return false;
    Refill(watched_);
    watchedValid_ = true;
    return true;
}

// A maxWidthPx of 0 means no wrapping. The bold field is set on each piece after parsing, so a
// closing bold tag cannot undo it.
TextLayout RichText::LayOut(int pixelSize, float maxWidthPx) const {
    std::vector<MarkupPiece> pieces = ParseMarkup(text.str());
    if (bold)
        for (MarkupPiece& p : pieces) p.style.bold = true;
    return LayOutText(pieces, FontMeasurer(pixelSize), &RichText::ResolveSprite, maxWidthPx);
}

// Comes from the rounded pixel size, so it can differ a little from fontSize: 12 units at scale
// 1.1 are 13 pixels, about 11.8 units.
float RichText::FontSizeUsed() {
    Refresh();
    return static_cast<float>(pixelSize_) / Scale();
}

const TextLayout& RichText::Layout() {
    Refresh();
    return layout_;
}

void RichText::Refresh() {
    if (valid_ && IsCurrent(key_, true)) return;
    Refill(key_);
    valid_ = true;
    const Key& key = key_;
    float s = key.scale;
    float maxWidth = wordWrap ? key.width * s : 0;
    pixelSize_ = PixelSize(fontSize);
    layout_ = LayOut(pixelSize_, maxWidth);
    if (autoSize) {
        // Half a pixel of slack absorbs rounding. A word broken in the middle counts as not
        // fitting, even when the block is small enough.
        auto fits = [&](const TextLayout& l) {
            return l.height <= key.height * s + 0.5f && !l.brokeWord && l.width <= key.width * s + 0.5f;
        };
        // The largest whole size in [minFontSize, fontSize] that fits; the minimum when none does.
        int lo = static_cast<int>(std::ceil(std::min(minFontSize.get(), fontSize.get())));
        int hi = static_cast<int>(std::floor(fontSize));
        if (!fits(layout_)) {
            int best = lo;
            // Binary search, which takes it that sizes below a fitting one fit too. From 12 to 36
            // with 20 the largest that fits: 24 fails, 17 and 20 fit, 22 and 21 fail, so best
            // stays 20.
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                if (fits(LayOut(PixelSize(static_cast<float>(mid)), maxWidth))) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            pixelSize_ = PixelSize(static_cast<float>(best));
            layout_ = LayOut(pixelSize_, maxWidth);
        }
    }
    Rasterize();
}

void RichText::Rasterize() { raster_ = RasterizeText(layout_, pixelSize_); }

// Local y points up, so the block hangs down from yMax. In a rect 100 high, a block of 40 starts
// 30 below the top for Middle and 60 for Bottom.
Vec2 RichText::BlockOrigin() const {
    Rect r = transform().rect();
    float s = Scale();
    float blockHeight = layout_.height / s;
    return {r.x, r.yMax() - AlignShare(verticalAlign) * (r.height - blockHeight)};
}

Rect RichText::ItemRect(std::size_t line, std::size_t item) {
    Refresh();
    return LocalItemRect(line, item);
}

// Reads layout_ and raster_ as they are, so the caller must have called Refresh. An index out of
// range gives an empty rect.
Rect RichText::LocalItemRect(std::size_t line, std::size_t item) const {
    if (line >= layout_.lines.size() || item >= layout_.lines[line].items.size()) return {};
    const LaidOutLine& l = layout_.lines[line];
    const LaidOutItem& it = l.items[item];
    float s = Scale();
    Rect r = transform().rect();
    Vec2 origin = BlockOrigin();
    float x = origin.x + AlignShare(horizontalAlign) * (r.width - l.width / s) + it.x / s;
    float top = origin.y - static_cast<float>(line) * layout_.lineHeight / s;
    const Rect& source = raster_->sources[line][item];
    // Glyph runs take the size of their raster source, so an unscaled quad maps back to the
    // source's pixels and Snap can align it.
    float h = it.isSprite ? layout_.lineHeight / s : source.height / s;
    float w = it.isSprite ? it.width / s : source.width / s;
    return {x, top - h, w, h};
}

void RichText::Draw(UiDrawContext& context) {
    Refresh();
    Color base = DrawColor();
    const Texture* texture = raster_->sprite ? raster_->sprite->TextureFor(context.renderer()) : nullptr;
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        for (std::size_t k = 0; k < layout_.lines[i].items.size(); ++k) {
            const LaidOutItem& item = layout_.lines[i].items[k];
            Rect local = LocalItemRect(i, k);
            if (item.isSprite) {
                const Texture* icon = item.sprite->TextureFor(context.renderer());
                Color tint{StateTint().r, StateTint().g, StateTint().b, base.a};  // icons keep their own colours
                if (icon) context.Submit(icon, item.sprite->Region(), context.Map(local), tint);
                continue;
            }
            const Rect& source = raster_->sources[i][k];
            if (!texture || source.width <= 0) continue;
            Color tint = base;
            // The tag's colour replaces base, so StateTint has to be multiplied in here. A tag
            // alpha of 0.5 under a label alpha of 0.5 gives 0.25 before the tint.
            if (item.style.color) {
                const Color& c = *item.style.color;
                tint = Color{c.r, c.g, c.b, c.a * color.a} * StateTint();
            }
            context.Submit(texture, source, Snap(context.Map(local), source), tint);
        }
    }
}

float RichText::PreferredWidth() const {
    // One key covers both values, so width and height are computed together: first unwrapped, then
    // wrapped at the current width. Both use the full fontSize, without the autoSize shrinking.
    if (!preferredValid_ || !IsCurrent(preferredKey_, false)) {
        Refill(preferredKey_);
        preferredValid_ = true;
        const Key& key = preferredKey_;
        float s = key.scale;
        preferredWidth_ = LayOut(PixelSize(fontSize), 0).width / s;
        preferredHeight_ = LayOut(PixelSize(fontSize), wordWrap ? key.width * s : 0).height / s;
    }
    return preferredWidth_;
}

float RichText::PreferredHeight() const {
    PreferredWidth();  // refreshes both for the current width
    return preferredHeight_;
}

}  // namespace engine::ui
