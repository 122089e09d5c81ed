/*
 * Turns marked-up text into a flat list of styled pieces: text runs, icons and line breaks.
 * ParseMarkup scans for brackets and line ends, ReadTag decides what a bracketed body means, and
 * Builder keeps the open colours and bold depth and stamps the current style on each piece.
 * Whatever ReadTag does not recognise stays in the text. ParseColor serves the colour tags and can
 * be called alone.
 */
#include "platform/ui/RichTextMarkup.h"

#include <cctype>

namespace engine::ui {
namespace {

struct NamedColor {
    const char* name;
    Color color;
};

// Names must be in lower case, since ParseColor lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"black", Color::Bytes(0, 0, 0)},        {"blue", Color::Bytes(0, 0, 255)},
    {"green", Color::Bytes(0, 255, 0)},      {"orange", Color::Bytes(255, 128, 0)},
    {"purple", Color::Bytes(160, 32, 240)},  {"red", Color::Bytes(255, 0, 0)},
    {"white", Color::Bytes(255, 255, 255)},  {"yellow", Color::Bytes(255, 255, 0)},
    {"grey", Color::Bytes(128, 128, 128)},   {"gray", Color::Bytes(128, 128, 128)},
    {"cyan", Color::Bytes(0, 255, 255)},     {"magenta", Color::Bytes(255, 0, 255)},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Removes one pair of matching quotes; spaces inside them stay. A lone quote character is kept, as
// the size check requires two.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
    std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha stays 255 when the text gives only three channels.
    int bytes[4] = {255, 255, 255, 255};
    bool shortForm = n <= 4;
    std::size_t channels = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < channels; ++i) {
        // In the short form one digit serves as both halves: f88 gives 255, 136, 136. In the long
        // form ff880080 gives 255, 136, 0 and alpha 128.
        int hi = HexDigit(hex[shortForm ? i : 2 * i]);
        int lo = shortForm ? hi : HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// What one "<...>" means.
struct Tag {
    enum class Kind { None, Color, EndColor, Bold, EndBold, Sprite, Break } kind = Kind::None;
    Color color;
    std::string sprite;
};

Tag ReadTag(std::string_view body) {
    // Matching uses the lowered copy, values are cut from the original, so a sprite name keeps its
    // case. Both have the same length, so offsets found in one hold in the other.
    std::string lower = Lower(Trim(body));
    std::string_view b = Trim(body);
    if (lower == "/color") return {Tag::Kind::EndColor, {}, {}};
    if (lower == "b") return {Tag::Kind::Bold, {}, {}};
    if (lower == "/b") return {Tag::Kind::EndBold, {}, {}};
    if (lower == "br" || lower == "br/" || lower == "br /") return {Tag::Kind::Break, {}, {}};
    if (lower.rfind("color=", 0) == 0) {
        if (auto c = ParseColor(b.substr(6))) return {Tag::Kind::Color, *c, {}};
        // An empty Tag has Kind::None, which tells ParseMarkup to keep the characters as text.
        return {};
    }
    if (lower.rfind("sprite", 0) == 0) {
        // Takes both "sprite name=Gold" and "sprite=Gold", with or without quotes. An empty name
        // makes the tag malformed.
        std::string_view rest = Trim(b.substr(6));
        std::string restLower = Lower(rest);
        if (restLower.rfind("name=", 0) == 0) rest = rest.substr(5);
        else if (!rest.empty() && rest.front() == '=') rest = rest.substr(1);
        else return {};
        std::string_view name = Unquote(rest);
        if (name.empty()) return {};
        return {Tag::Kind::Sprite, {}, std::string(name)};
    }
    return {};
}

// Style state while pieces are collected. Colours are a stack, so a closing tag brings back the
// enclosing colour; bold is a depth, so nested bold needs as many closings.
class Builder {
public:
    void Text(std::string_view s) {
        if (s.empty()) return;
        // Text cut in two by something that left the style alone, such as a dropped carriage
        // return or a stray closing tag, joins the previous piece again.
        if (!out.empty() && out.back().kind == MarkupPiece::Kind::Text && out.back().style == Style()) {
            out.back().text.append(s);
            return;
        }
        out.push_back({MarkupPiece::Kind::Text, std::string(s), Style()});
    }
    void Apply(const Tag& tag) {
        switch (tag.kind) {
            case Tag::Kind::Color: colors_.push_back(tag.color); break;
            case Tag::Kind::EndColor: if (!colors_.empty()) colors_.pop_back(); break;
            case Tag::Kind::Bold: ++bold_; break;
            case Tag::Kind::EndBold: if (bold_ > 0) --bold_; break;
            case Tag::Kind::Sprite: out.push_back({MarkupPiece::Kind::Sprite, tag.sprite, Style()}); break;
            case Tag::Kind::Break: out.push_back({MarkupPiece::Kind::LineBreak, {}, Style()}); break;
            case Tag::Kind::None: break;
        }
    }
    std::vector<MarkupPiece> out;

private:
    TextStyle Style() const {
        TextStyle s;
        if (!colors_.empty()) s.color = colors_.back();
        s.bold = bold_ > 0;
        return s;
    }
    std::vector<Color> colors_;
    int bold_ = 0;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    std::string_view v = Unquote(text);
    if (!v.empty() && v.front() == '#') return ParseHex(v.substr(1));
    std::string lower = Lower(v);
    for (const NamedColor& named : kNamedColors)
        if (lower == named.name) return named.color;
    return std::nullopt;
}

std::vector<MarkupPiece> ParseMarkup(std::string_view markup) {
    Builder builder;
    std::size_t i = 0, textStart = 0;
    // Text from textStart up to the scan position is pending. It must be flushed before a tag is
    // applied, or it would get the style that follows it.
    auto flush = [&](std::size_t end) { builder.Text(markup.substr(textStart, end - textStart)); };
    while (i < markup.size()) {
        char c = markup[i];
        // A carriage return is dropped and only the newline makes a break, so a Windows line end
        // gives one break, not two.
        if (c == '\n' || c == '\r') {
            flush(i);
            if (c == '\n') builder.Apply({Tag::Kind::Break, {}, {}});
            textStart = ++i;
            continue;
        }
        if (c != '<') {
            ++i;
            continue;
        }
        std::size_t close = markup.find('>', i + 1);
        std::size_t nextOpen = markup.find('<', i + 1);
        // In "a < b" followed by a real tag, another opening bracket comes before the closing one.
        // Moving on by one character lets the scan find the real tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // no tag here: the '<' is text
            continue;
        }
        Tag tag = ReadTag(markup.substr(i + 1, close - i - 1));
        if (tag.kind == Tag::Kind::None) {
            // textStart stays where it is, so the next flush includes the whole bracketed part.
            i = close + 1;  // unknown or malformed: stays as text
            continue;
        }
        flush(i);
        builder.Apply(tag);
        textStart = i = close + 1;
    }
    // Text after the last tag has nothing behind it to flush it. Builder ignores an empty run.
    flush(markup.size());
    // The move is needed because out is a member, which a plain return would copy.
    return std::move(builder.out);
}

// Uses the same parser as drawing, so an unknown tag stays in the result just as it shows on
// screen.
std::string PlainText(std::string_view markup) {
    std::string out;
    for (const MarkupPiece& piece : ParseMarkup(markup)) {
        if (piece.kind == MarkupPiece::Kind::Text) out += piece.text;
        else if (piece.kind == MarkupPiece::Kind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace engine::ui
