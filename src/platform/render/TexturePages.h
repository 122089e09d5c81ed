#pragma once
// Places small pictures on shared texture pages, so quads of different pictures (sprites,
// icons, text runs) go out in one batch when they are drawn one after another. Each picture
// keeps a gutter of one pixel around it that repeats its edge, so linear filtering at its
// border reads what it read on a texture of its own. Pages are divided into shelves of a few
// heights; a freed place is reused by the next picture that fits on its shelf.
#include <optional>
#include <vector>

namespace engine {

class TexturePages {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxSide = 256;  // larger pictures get textures of their own
    static constexpr int kGutter = 1;

    struct Place {
        int page = 0;
        int x = 0, y = 0;  // the picture's top-left pixel on its page (inside the gutter)
        int width = 0, height = 0;
    };

    // A place for a width x height picture (a new page when none has room), or none for a
    // picture too large (or empty) to share a page.
    std::optional<Place> Allocate(int width, int height);
    void Release(const Place& place);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // How far down a page its shelves reach (a texture for it needs no more rows).
    int UsedHeight(int page) const { return pages_[static_cast<std::size_t>(page)].nextY; }

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // sorted by x, never touching
    };
    struct Page {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    static int ShelfHeight(int height);
    static std::optional<int> Take(Shelf& shelf, int width);

    std::vector<Page> pages_;
};

}  // namespace engine
