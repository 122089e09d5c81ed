/*
 * Turns markup pieces into positioned lines in two passes. Tokenizer joins text and icons that
 * touch into words with known widths, and LineFiller places those words greedily, since it must
 * know a whole word's width before it can choose the line. Spaces are held back until the next
 * word shows whether they are drawn or replaced by a line break. Finish then measures the merged
 * runs again and sets the final positions and sizes.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

// A word: pieces of text and icons with no space between them (they wrap as one).
struct Fragment {
    bool isSprite = false;
    std::string text;
    TextStyle style;
    std::shared_ptr<Sprite> sprite;
    float width = 0;
};

struct Token {
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    std::vector<Fragment> fragments;  // Word
    // The style matters for a space because bold changes its width.
    TextStyle style;                  // Space
};

class Tokenizer {
public:
    Tokenizer(const TextMeasurer& measurer, const SpriteLookup& sprites) : measurer_(measurer), sprites_(sprites) {}

    std::vector<Token> Run(const std::vector<MarkupPiece>& pieces) {
        for (const MarkupPiece& piece : pieces) {
            if (piece.kind == MarkupPiece::Kind::LineBreak) {
                // The open word is closed first, so that it lands before the break.
                EndWord();
                tokens_.push_back({Token::Kind::Break, {}, piece.style});
            } else if (piece.kind == MarkupPiece::Kind::Sprite) {
                AddSprite(piece);
            } else {
                AddText(piece);
            }
        }
        EndWord();
        return std::move(tokens_);
    }

private:
    void AddSprite(const MarkupPiece& piece) {
        // Calling an empty std::function would throw, so a missing lookup counts as an icon not
        // found. Such an icon does not end the word: the text on both sides of it still wraps as
        // one.
        std::shared_ptr<Sprite> sprite = sprites_ ? sprites_(piece.text) : nullptr;
        if (!sprite || sprite->Region().height <= 0) return;
        // Keeps the picture's proportions: 32 by 16 at a line height of 20 is 40 wide.
        float width = measurer_.LineHeight() * sprite->Region().width / sprite->Region().height;
        word_.push_back({true, {}, piece.style, std::move(sprite), width});
    }
    void AddText(const MarkupPiece& piece) {
        std::size_t start = 0;
        // Runs one step past the end to store the last run. That step does not end the word, so a
        // word whose style changes half-way stays whole across two pieces.
        for (std::size_t i = 0; i <= piece.text.size(); ++i) {
            bool end = i == piece.text.size();
            char c = end ? '\0' : piece.text[i];
            if (!end && c != ' ' && c != '\t') continue;
            if (i > start) word_.push_back({false, piece.text.substr(start, i - start), piece.style, nullptr, 0});
            if (!end) {
                EndWord();
                tokens_.push_back({Token::Kind::Space, {}, piece.style});
            }
            start = i + 1;
        }
    }
    void EndWord() {
        if (word_.empty()) return;
        for (Fragment& f : word_)
            if (!f.isSprite) f.width = measurer_.Width(f.text, f.style.bold);
        tokens_.push_back({Token::Kind::Word, std::move(word_), {}});
        // A moved-from vector has no promised content, so it is emptied before the next word.
        word_.clear();
    }

    const TextMeasurer& measurer_;
    const SpriteLookup& sprites_;
    std::vector<Token> tokens_;
    std::vector<Fragment> word_;
};

// There is at least one line until Finish, and the last one is being filled. lineWidth_ adds up
// what was put on it, without the pending spaces.
class LineFiller {
public:
    LineFiller(const TextMeasurer& measurer, float maxWidth) : measurer_(measurer), maxWidth_(maxWidth) {
        layout_.lines.emplace_back();
        layout_.lineHeight = measurer.LineHeight();
    }

    void Space(const TextStyle& style) { pendingSpaces_.push_back(style); }
    void Break() {
        // Spaces before an explicit break are kept and count towards the line's width, unlike
        // those at a wrap.
        FlushSpaces();
        NewLine();
    }
    void Word(const std::vector<Fragment>& fragments) {
        float width = 0;
        for (const Fragment& f : fragments) width += f.width;
        float spaces = SpacesWidth();
        bool wraps = maxWidth_ > 0;
        // With a limit of 100, a line at 70, a space of 5 and a word of 30 come to 105, so the
        // word moves to a new line. On an empty line the word stays, since a new line would offer
        // no more room.
        if (wraps && !LineEmpty() && lineWidth_ + spaces + width > maxWidth_) {
            pendingSpaces_.clear();  // the break replaces the space
            NewLine();
        } else {
            FlushSpaces();
        }
        // Compared with what is left after any leading spaces, which have just been added to the
        // line.
        if (wraps && width > maxWidth_ - lineWidth_) {
            layout_.brokeWord = true;
            for (const Fragment& f : fragments) AddBroken(f);
            return;
        }
        for (const Fragment& f : fragments) Add(f);
    }

    TextLayout Finish() {
        FlushSpaces();
        // Each line's runs are measured whole (kerning across words), then placed end to end.
        for (LaidOutLine& line : layout_.lines) {
            float x = 0;
            for (LaidOutItem& item : line.items) {
                if (!item.isSprite) item.width = measurer_.Width(item.text, item.style.bold);
                item.x = x;
                x += item.width;
            }
            line.width = x;
            layout_.width = std::max(layout_.width, x);
        }
        // Only a single line without items is dropped, giving a height of 0. A lone break leaves
        // two empty lines, and both count in the height.
        bool empty = layout_.lines.size() == 1 && layout_.lines[0].items.empty();
        if (empty) layout_.lines.clear();
        layout_.height = static_cast<float>(layout_.lines.size()) * layout_.lineHeight;
        return std::move(layout_);
    }

private:
    bool LineEmpty() const { return layout_.lines.back().items.empty(); }
    float SpacesWidth() const {
        float w = 0;
        for (const TextStyle& s : pendingSpaces_) w += measurer_.Width(" ", s.bold);
        return w;
    }
    void FlushSpaces() {
        for (const TextStyle& s : pendingSpaces_) Add({false, " ", s, nullptr, measurer_.Width(" ", s.bold)});
        pendingSpaces_.clear();
    }
    void NewLine() {
        layout_.lines.emplace_back();
        lineWidth_ = 0;
    }
    void Add(const Fragment& f) {
        auto& items = layout_.lines.back().items;
        // Neighbouring text in one style becomes one run. The run's stored width is then out of
        // date until Finish measures it again.
        if (!f.isSprite && !items.empty() && !items.back().isSprite && items.back().style == f.style)
            items.back().text += f.text;
        else
            items.push_back({f.isSprite, f.text, f.style, f.sprite, 0, f.width});
        lineWidth_ += f.width;
    }
    // A piece of a word too long for any line: as many characters as fit, then a new line.
    void AddBroken(const Fragment& f) {
        if (f.isSprite) {
            // An icon wider than the limit still goes on an empty line, as another new line would
            // not help.
            if (!LineEmpty() && lineWidth_ + f.width > maxWidth_) NewLine();
            Add(f);
            return;
        }
        std::string chunk;
        for (std::size_t i = 0; i < f.text.size();) {
            std::size_t n = Utf8Length(f.text, i);
            std::string next = chunk + f.text.substr(i, n);
            float w = measurer_.Width(next, f.style.bold);
            // Characters of width 10 and a limit of 25 give two per line. The second condition
            // guarantees progress: on an empty line with an empty chunk, even a character that is
            // too wide is accepted, so the retry after NewLine cannot repeat forever.
            if (lineWidth_ + w > maxWidth_ && (!chunk.empty() || !LineEmpty())) {
                if (!chunk.empty()) Add({false, chunk, f.style, nullptr, measurer_.Width(chunk, f.style.bold)});
                NewLine();
                chunk.clear();
                continue;  // the same character starts the new line
            }
            chunk = std::move(next);
            i += n;
        }
        // The rest stays on the open line, where the word's next fragment or the next word can
        // follow.
        if (!chunk.empty()) Add({false, chunk, f.style, nullptr, measurer_.Width(chunk, f.style.bold)});
    }

    const TextMeasurer& measurer_;
    float maxWidth_;
    TextLayout layout_;
    float lineWidth_ = 0;
    std::vector<TextStyle> pendingSpaces_;
};

}  // namespace

std::size_t Utf8Length(const std::string& s, std::size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A sequence cut off
    // by the end or lacking a continuation byte counts as 1, so the result never reaches past the
    // text and a caller stepping by it always advances.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

TextLayout LayOutText(const std::vector<MarkupPiece>& pieces, const TextMeasurer& measurer, const SpriteLookup& sprites,
                      float maxWidth) {
    std::vector<Token> tokens = Tokenizer(measurer, sprites).Run(pieces);
    LineFiller filler(measurer, maxWidth);
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::Space) filler.Space(token.style);
        else if (token.kind == Token::Kind::Break) filler.Break();
        else filler.Word(token.fragments);
    }
    return filler.Finish();
}

}  // namespace engine::ui
