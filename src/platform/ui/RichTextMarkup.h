#pragma once
// The markup of on-screen texts: colour tags "<color=yellow>", "<color=#f88>", "<color=#ff8800>",
// "<color=#ff880080>" ... "</color>" (nesting), bold "<b>" ... "</b>", sprite tags
// "<sprite name=Gold>" (an inline icon), line breaks "\n" and "<br>". Tag names are matched
// without regard to case. Anything else that looks like a tag, and every malformed tag, is
// kept as plain text; a closing tag with nothing open is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace engine::ui {

struct TextStyle {
    std::optional<Color> color;  // none: the text's own colour
    bool bold = false;
    bool operator==(const TextStyle& o) const { return color == o.color && bold == o.bold; }
};

struct MarkupPiece {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // Text: UTF-8 text; Sprite: the icon's name
    TextStyle style;
};

std::vector<MarkupPiece> ParseMarkup(std::string_view markup);
// "yellow", "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (also quoted); none for anything else.
std::optional<Color> ParseColor(std::string_view text);
// The text without its tags (icons dropped, line breaks as "\n").
std::string PlainText(std::string_view markup);

}  // namespace engine::ui
