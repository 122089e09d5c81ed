/*
 * Packs rectangles into fixed-size pages by first fit, keeping only the bookkeeping and touching
 * no pixels. Allocate looks for a free span on a shelf of exactly the right height, then opens a
 * shelf on the first page with rows left, then adds a page. Release gives the span back to its
 * shelf. Shelves and pages are never removed, so page indices stay valid.
 */
#include "platform/render/TexturePages.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Heights rounded up to a multiple of 16 (with the gutters), so text runs of nearby sizes
// share shelves and a freed place fits the next run of its size.
int TexturePages::ShelfHeight(int height) { return (height + 2 * kGutter + 15) / 16 * 16; }

// Cuts from the left end of the first span wide enough, which keeps the list sorted; a span used
// up is erased so no empty ones remain.
std::optional<int> TexturePages::Take(Shelf& shelf, int width) {
    for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
        if (span->width < width) continue;
        const int x = span->x;
        span->x += width;
        span->width -= width;
        if (span->width == 0) shelf.free.erase(span);
        return x;
    }
    return std::nullopt;
}

std::optional<TexturePages::Place> TexturePages::Allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    const int outerWidth = width + 2 * kGutter;
    // A height of 30 needs 32 rows and gets a 32-row shelf; 31 needs 33 and gets 48.
    const int shelfHeight = ShelfHeight(height);
    auto placed = [&](int page, int x, int y) { return Place{page, x + kGutter, y + kGutter, width, height}; };
    for (std::size_t p = 0; p < pages_.size(); ++p)
        for (Shelf& shelf : pages_[p].shelves)
            if (shelf.height == shelfHeight)
                if (auto x = Take(shelf, outerWidth)) return placed(static_cast<int>(p), *x, shelf.y);
    auto room = std::find_if(pages_.begin(), pages_.end(), [&](const Page& page) { return page.nextY + shelfHeight <= kPageSize; });
    if (room == pages_.end()) room = pages_.insert(pages_.end(), Page{});
    Shelf shelf{room->nextY, shelfHeight, {{0, kPageSize}}};
    room->nextY += shelfHeight;
    // Always finds room: a new shelf is free across all 2048 columns and outerWidth is at most
    // 258.
    const int x = *Take(shelf, outerWidth);
    room->shelves.push_back(std::move(shelf));
    return placed(static_cast<int>(room - pages_.begin()), x, room->shelves.back().y);
}

void TexturePages::Release(const Place& place) {
    if (place.page < 0 || place.page >= PageCount()) return;
    // Undoes the gutter offset Allocate added, since shelves and spans are recorded with the
    // gutter included.
    const int y = place.y - kGutter;
    for (Shelf& shelf : pages_[static_cast<std::size_t>(place.page)].shelves) {
        if (shelf.y != y) continue;
        Span span{place.x - kGutter, place.width + 2 * kGutter};
        auto next = std::lower_bound(shelf.free.begin(), shelf.free.end(), span.x, [](const Span& s, int x) { return s.x < x; });
        if (next != shelf.free.end() && next->x == span.x + span.width) {  // joins the free span after it
            span.width += next->width;
            next = shelf.free.erase(next);
        }
        // Merging on both sides keeps spans from touching: freeing 10..20 between free 0..10 and
        // 20..30 leaves one span of width 30.
        if (next != shelf.free.begin() && std::prev(next)->x + std::prev(next)->width == span.x) {  // and the one before
            std::prev(next)->width += span.width;
            return;
        }
        shelf.free.insert(next, span);
        return;
    }
}

}  // namespace engine
