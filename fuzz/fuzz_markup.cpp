// Rich-text markup of on-screen texts (translations and remote messages end up here).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/RichTextMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto pieces = engine::ui::ParseMarkup(text);
    const std::string plain = engine::ui::PlainText(text);
    std::size_t textBytes = 0;
    for (const auto& piece : pieces)
        if (piece.kind == engine::ui::MarkupPiece::Kind::Text) textBytes += piece.text.size();
    if (textBytes > size) __builtin_trap();  // markup never makes text out of nothing
    (void)plain;
    return 0;
}
