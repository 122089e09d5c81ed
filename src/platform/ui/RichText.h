#pragma once
// A text label with markup (see RichTextMarkup.h): colour and bold runs, inline icons, line
// breaks, word wrap to the rect's width, alignment in the rect, optional shrinking to fit.
// Sizes are canvas units; the text is rasterized at the canvas's pixel size so it stays sharp,
// and the picture is kept until the text, font size, rect or scale changes (colour changes
// only tint it). Untagged text takes `color`; tagged runs take their tag's colour with the
// alpha of `color`. Icons come from the resolver the game installs, sized to the line height.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextRaster;

class RichText : public Graphic, public ILayoutElement, private TextFieldOwner {
public:
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
    static void SetSpriteResolver(SpriteResolver resolver);
    static std::shared_ptr<Sprite> ResolveSprite(const std::string& name);

    RichText() { raycastTarget = false; }  // labels let the pointer through to what they label
    explicit RichText(std::string markup) : RichText() { text = std::move(markup); }

    TextField text{this};
    StyleField<float> fontSize = 36.0f;
    StyleField<bool> bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    StyleField<bool> wordWrap = true;
    StyleField<bool> autoSize = false;  // shrink (down to minFontSize) until the text fits the rect
    StyleField<float> minFontSize = 12.0f;

    // The layout as drawn (in pixels of the current scale; Scale() converts).
    const TextLayout& Layout();
    float Scale() const;             // viewport pixels per canvas unit, from the canvas
    float FontSizeUsed();            // after autoSize, canvas units
    // Where an item of Layout() sits, in the node's local space.
    Rect ItemRect(std::size_t line, std::size_t item);
    std::string PlainText() const;

    float PreferredWidth() const override;   // unwrapped
    float PreferredHeight() const override;  // wrapped at the current width
    void Draw(UiDrawContext& context) override;
    std::string TypeName() const override { return "RichText"; }
    unsigned LayoutRoles() const override { return kContentSizeRole; }
    int RegistryTag() const override;
    // Whether what its preferred size depends on (text, font, wrapping) changed since the last
    // call; the layout pass asks, since game code writes the fields directly.
    bool TakeContentChange();
    // The shown texts of `engine` that may have changed since the last call, each once: those
    // whose text was written or that were shown since, or all of them after a style write.
    static void TakeChanged(Engine& engine, const std::function<void(RichText&)>& visit);

    void OnEnable() override;

private:
    struct Key {
        std::string text;
        float fontSize, minFontSize, width, height, scale;
        bool bold, wordWrap, autoSize;
        std::uint64_t resolverGeneration;
    };
    // Keys are compared and refreshed in place: a steady frame copies no text.
    // What the text and its style say, whatever its size.
    bool SameStyle(const Key& key) const;
    bool SameContent(const Key& key) const;
    bool IsCurrent(const Key& key, bool withHeight) const;
    void Refill(Key& key) const;
    void Refresh();
    TextLayout LayOut(int pixelSize, float maxWidthPx) const;
    int PixelSize(float units) const;
    void Rasterize();
    Vec2 BlockOrigin() const;
    Rect LocalItemRect(std::size_t line, std::size_t item) const;  // local position of the layout's top-left corner

    void TextChanged() override;
    void Queue();

    Key watched_{};
    std::uint64_t watchedVersion_ = 0;
    bool watchedValid_ = false;
    bool queued_ = false;  // waits in the list of texts to look at
    mutable Key preferredKey_{};
    mutable bool preferredValid_ = false;
    mutable float preferredWidth_ = 0, preferredHeight_ = 0;

    Key key_{};
    bool valid_ = false;
    TextLayout layout_;
    int pixelSize_ = 0;
    std::shared_ptr<const TextRaster> raster_;  // the text in white; runs tinted at draw time
};

// The registry of active texts (Engine::Enrolled).
int RichTextRegistryTag();

}  // namespace engine::ui
