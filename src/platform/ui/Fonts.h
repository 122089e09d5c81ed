#pragma once
// The UI's fonts: DejaVu Sans and DejaVu Sans Bold through SDL_ttf, opened once per pixel size
// and kept for the process. The folder is the environment variable NF_FONT_DIR when set, else
// the one configured at build time. SDL_ttf is initialised on first use. Main thread only.
// A missing font file is logged once; texts in it then measure and draw as nothing.
#include <cstdint>
#include <string>

#include "platform/render/Image.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

class Fonts {
public:
    static std::string Directory();
    // Uses another folder from now on (closes the fonts opened so far). Empty: back to default.
    static void SetDirectory(const std::string& directory);
    // Changes whenever SetDirectory is called, so what was drawn with the fonts before can be
    // told apart.
    static std::uint64_t Generation();
    // Whether the regular font opens at this size.
    static bool Available();

    static float Width(const std::string& utf8, int pixelSize, bool bold);
    static float LineHeight(int pixelSize, bool bold);
    // The text in white, straight alpha (coverage in alpha); empty for empty text or no font.
    static engine::Image Render(const std::string& utf8, int pixelSize, bool bold);
};

// Measures with the fonts at one pixel size.
class FontMeasurer : public TextMeasurer {
public:
    explicit FontMeasurer(int pixelSize) : size_(pixelSize) {}
    float Width(const std::string& utf8, bool bold) const override { return Fonts::Width(utf8, size_, bold); }
    float LineHeight() const override { return Fonts::LineHeight(size_, false); }

private:
    int size_;
};

}  // namespace engine::ui
