#pragma once
// Lays parsed markup out in lines: words wrap at spaces to a maximum width (a word longer than
// a whole line breaks between characters, never inside a UTF-8 sequence), explicit breaks
// start new lines, icons sit inline as wide as their picture at the line's height. Units are
// whatever the measurer measures in (the rich-text component uses pixels at the drawn size).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/RichTextMarkup.h"

namespace engine::ui {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(const std::string& utf8, bool bold) const = 0;
    virtual float LineHeight() const = 0;
};

using SpriteLookup = std::function<std::shared_ptr<Sprite>(const std::string& name)>;

struct LaidOutItem {
    bool isSprite = false;
    std::string text;                // a run of text in one style (may hold spaces)
    TextStyle style;
    std::shared_ptr<Sprite> sprite;  // the icon (isSprite)
    float x = 0, width = 0;          // from the line's start
};

struct LaidOutLine {
    std::vector<LaidOutItem> items;
    float width = 0;
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    float width = 0;       // of the widest line
    float height = 0;      // lines x line height
    float lineHeight = 0;
    bool brokeWord = false;  // some word was wider than a line and was broken inside
};

// maxWidth <= 0: no wrapping. Icons that `sprites` cannot find (or with no lookup) take no room.
TextLayout LayOutText(const std::vector<MarkupPiece>& pieces, const TextMeasurer& measurer, const SpriteLookup& sprites,
                      float maxWidth);

// The byte length of the UTF-8 sequence starting at `s[i]` (1 for a stray byte).
std::size_t Utf8Length(const std::string& s, std::size_t i);

}  // namespace engine::ui
