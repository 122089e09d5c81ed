/*
 * Turns a catalogue into PNG files under one folder, with a manifest that says which files belong
 * to it. Generate() depends on its order: check the paths, read the old manifest, delete it, draw
 * on several threads, remove what only the old list had, then write the new list. Each picture is
 * rendered on a surface of its own, so the workers share just the read-only catalogue, a counter
 * and the first failure. WriteSheet() uses the same Render() but leaves the manifest alone.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "Shapes.h"

namespace artgen {
namespace fs = std::filesystem;
namespace {

// Copies count as well, since the list comes from ManifestOf(). A repeated path could have two
// workers writing one file at the same time. The comparison is exact, so "Entity/x.png" and
// "entity/x.png" are two different paths.
void RefuseRepeatedPaths(const Pictures& pictures) {
    std::set<std::string> seen;
    for (const std::string& path : ManifestOf(pictures))
        if (!seen.insert(path).second) throw std::invalid_argument("picture path listed twice: " + path);
}

// Once ec holds an error the later steps are skipped, and the last line turns it into an
// exception. The target's existence is checked before equivalent(), which needs files that are
// there.
void CopyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    // On a case-blind file system "entity/x" is "Entity/x" itself: nothing to copy.
    if (!ec && fs::exists(to) && fs::equivalent(from, to)) return;
    if (!ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot write " + to.string() + ": " + ec.message());
}

void WritePicture(const Picture& picture, const fs::path& root) {
    try {
        Surface surface = Render(picture);
        const fs::path file = root / picture.path;
        WritePng(surface.get(), file);
        for (const std::string& copy : picture.copies) CopyFile(file, root / copy);
    } catch (const std::exception& e) {
        // The failure is rethrown far from here, after all workers have ended, so the picture's
        // path is added while it is still known.
        throw std::runtime_error(picture.path + ": " + e.what());
    }
}

// Runs job(i) for every i below count on `threads` workers; rethrows the first failure.
template <typename Job>
void ForEachParallel(std::size_t count, unsigned threads, Job job) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        // The atomic increment gives every index to exactly one worker. With a count of 3 and two
        // workers, 0, 1 and 2 are handed out once, and the values 3 and 4 end the two loops.
        for (std::size_t i; (i = next++) < count;) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
                next = count;  // stop handing out work
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with one thread, no other is started.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers use this function's local variables by reference, so all must end before it
    // returns. After the joins, failure can be read without the lock.
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

std::vector<std::string> ReadManifest(const fs::path& root) {
    std::vector<std::string> paths;
    // Without a manifest the stream fails to open and the list stays empty, so a first run has
    // nothing to remove.
    std::ifstream in(root / kManifestName);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) paths.push_back(line);
    return paths;
}

// Pictures an earlier catalogue had and this one has not; other files in the folder
// (sounds, translations) are never touched.
void RemoveStale(const std::vector<std::string>& before, const Pictures& pictures, const fs::path& root) {
    const std::vector<std::string> now = ManifestOf(pictures);
    const std::set<std::string> keep(now.begin(), now.end());
    for (const std::string& path : before) {
        // Skips paths still in use and entries that could point outside root. An absolute path
        // needs its own test because root / path would then drop root altogether.
        if (keep.count(path) || path.find("..") != std::string::npos || fs::path(path).is_absolute()) continue;
        std::error_code ec;
        fs::remove(root / path, ec);
    }
}

void WriteManifest(const Pictures& pictures, const fs::path& root) {
    const fs::path file = root / kManifestName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& path : ManifestOf(pictures)) out << path << '\n';
    // Closing flushes the last buffered text, so the check below also notices a write that fails
    // only at the end.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

constexpr int kSheetLabel = 14;

// One picture scaled into a cell of the contact sheet, its path written below it.
void SheetCell(cairo_t* cr, const Picture& picture, int x, int y, int cell) {
    SetRgb(cr, (x / cell + y / cell) % 2 ? Hex(0x2a3050) : Hex(0x232842));
    cairo_rectangle(cr, x, y, cell, cell);
    cairo_fill(cr);
    Surface pic = Render(picture);
    // Leaves at least 4 pixels on each side. In a cell of 136, a picture of 512 by 256 gets 128 /
    // 512 = 0.25 and is drawn 128 by 64, centred; pictures smaller than the cell are enlarged.
    const double fit = (cell - 8.0) / std::max(picture.width, picture.height);
    cairo_save(cr);
    cairo_translate(cr, x + (cell - picture.width * fit) / 2, y + (cell - picture.height * fit) / 2);
    cairo_scale(cr, fit, fit);
    cairo_set_source_surface(cr, pic.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // A debugging aid only: the game draws its texts with its own font renderer.
    SetRgb(cr, Hex(0xc8d0ff));
    cairo_set_font_size(cr, 10);
    cairo_move_to(cr, x + 3, y + cell + 11);
    cairo_show_text(cr, picture.path.c_str());
}

}  // namespace

Surface Render(const Picture& picture) {
    Surface surface = NewSurface(picture.width, picture.height);
    Context cr = NewContext(surface.get());
    picture.draw(cr.get());
    // Cairo calls do not throw: an error stays in the context and later drawing has no effect, so
    // one check at the end covers the whole callback.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
    cairo_surface_flush(surface.get());
    return surface;
}

std::vector<std::string> ManifestOf(const Pictures& pictures) {
    std::vector<std::string> paths;
    for (const Picture& p : pictures) {
        paths.push_back(p.path);
        paths.insert(paths.end(), p.copies.begin(), p.copies.end());
    }
    return paths;
}

void Generate(const Pictures& pictures, const fs::path& root, unsigned threads) {
    RefuseRepeatedPaths(pictures);
    const std::vector<std::string> before = ReadManifest(root);
    std::error_code ec;
    fs::remove(root / kManifestName, ec);  // until the new set is complete
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // Largest pictures first, so no worker is left with a big one at the end.
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, not pictures, so the manifest keeps catalogue order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pictures[a].width * pictures[a].height > pictures[b].width * pictures[b].height;
    });
    ForEachParallel(order.size(), std::min(threads, 16u), [&](std::size_t i) { WritePicture(pictures[order[i]], root); });
    RemoveStale(before, pictures, root);
    WriteManifest(pictures, root);
}

void WriteSheet(const Pictures& pictures, const fs::path& file, std::string_view prefix, int cell) {
    if (cell < 32) throw std::invalid_argument("sheet cells must be at least 32 pixels");
    std::vector<const Picture*> chosen;
    for (const Picture& p : pictures)
        if (p.path.compare(0, prefix.size(), prefix) == 0) chosen.push_back(&p);
    if (chosen.empty()) throw std::invalid_argument("no picture path starts with " + std::string(prefix));
    // The default cell of 136 gives 12 columns; a cell wider than 1632 still gets one. The row
    // count below rounds up, so 25 pictures in 12 columns take 3 rows.
    const int columns = std::max(1, 1632 / cell);
    const int rows = static_cast<int>((chosen.size() + columns - 1) / columns);
    Surface sheet = NewSurface(columns * cell, rows * (cell + kSheetLabel));
    Context cr = NewContext(sheet.get());
    SetRgb(cr.get(), Hex(0x1a1f33));
    cairo_paint(cr.get());
    for (std::size_t i = 0; i < chosen.size(); ++i)
        SheetCell(cr.get(), *chosen[i], static_cast<int>(i % columns) * cell,
                  static_cast<int>(i / columns) * (cell + kSheetLabel), cell);
    WritePng(sheet.get(), file);
}

}  // namespace artgen
