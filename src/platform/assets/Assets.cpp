/*
 * Turns asset paths into templates, pictures, sprites, sounds and texts, from entries registered
 * in code or from files under the root. Lookups go through Split, which refuses bad paths, and the
 * maps are keyed by the normalized form, so both separators reach the same entry. A sprite backed
 * by a plain picture file is created with its size only; its pixels are decoded when first asked
 * for, or earlier by a worker that DecodeAhead starts. The sprite and the worker meet in a
 * PendingPicture, whose future carries the result across threads.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/render/ImageIO.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A regular file's bytes, read straight into the container the caller keeps.
template <class Bytes = std::string>
std::optional<Bytes> ReadFile(const fs::path& file) {
    // The error_code overloads report a missing or unreadable file as a value where the plain ones
    // would throw.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(size), 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that became shorter after its size was taken gives none, not a buffer with a zeroed
    // tail.
    if (in.gcount() != static_cast<std::streamsize>(size)) return std::nullopt;
    return bytes;
}

// The segments of a good path, or none.
std::optional<std::vector<std::string>> Split(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::vector<std::string> segments;
    std::string current;
    // Ends the current segment, or reports that it is not allowed. "Ships/3" closes twice, giving
    // "Ships" and "3"; "Ships/" fails at the end, because the last segment is empty.
    auto close = [&]() {
        if (current.empty() || current == "." || current == "..") return false;
        segments.push_back(current);
        current.clear();
        return true;
    };
    for (char ch : path) {
        if (ch == '\\' || ch == '/') {
            if (!close()) return std::nullopt;  // leading separator (absolute), "a\\\\b", "..", "."
        } else if (ch == '\0' || ch == ':') {
            return std::nullopt;  // drive letters, streams, embedded NUL
        } else {
            current.push_back(ch);
        }
    }
    if (!close()) return std::nullopt;
    return segments;
}

// A picture file's pixels, or why there are none. Safe on any thread: the caller logs.
struct Decoded {
    std::shared_ptr<const Image> image;
    std::string error;
};

// Leaves the error empty on success, which is how callers know whether to log. Only successful
// decodes are counted, and the counter is atomic because a worker may be adding to it too.
Decoded DecodeFile(const std::string& file, std::atomic<std::size_t>& count) {
    std::string error;
    if (auto loaded = LoadImageFile(file, &error)) {
        ++count;
        return {std::make_shared<const Image>(std::move(*loaded)), {}};
    }
    return {nullptr, "assets: cannot read " + file + ": " + error};
}

}  // namespace

// The picture file behind a sprite not decoded yet, and its decoding when a worker took it.
struct Assets::PendingPicture {
    std::string file;
    // Not valid until DecodeAhead takes the picture, so valid() also tells that it is already
    // handed over.
    std::shared_future<Decoded> ahead;
};

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

Assets& Assets::Shared() {
    static Assets shared;
    return shared;
}

void Assets::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Cached entries are keyed by path without the root, so they would go on answering with the
    // old root's pictures.
    ClearCache();
}

std::optional<std::string> Assets::Normalize(std::string_view path) {
    auto segments = Split(path);
    if (!segments) return std::nullopt;
    std::string out;
    for (const auto& s : *segments) {
        if (!out.empty()) out.push_back('\\');
        out += s;
    }
    return out;
}

std::optional<std::filesystem::path> Assets::FileFor(std::string_view path, std::string_view extension) const {
    // Without this, an unset root would make the file relative to the working directory.
    if (root_.empty()) return std::nullopt;
    auto segments = Split(path);
    if (!segments) return std::nullopt;
    fs::path file = root_;
    for (std::size_t i = 0; i < segments->size(); ++i) {
        // The extension is appended to the last segment, not substituted, so "a.b" with ".png"
        // becomes "a.b.png".
        if (i + 1 == segments->size())
            file /= (*segments)[i] + std::string(extension);
        else
            file /= (*segments)[i];
    }
    return file;
}

// --- templates ---------------------------------------------------------------------------

bool Assets::RegisterTemplate(std::string_view path, Template factory) {
    auto key = Normalize(path);
    if (!key || !factory) return false;
    templates_[*key] = std::move(factory);
    return true;
}

const Template* Assets::FindTemplate(std::string_view path) const {
    auto key = Normalize(path);
    if (!key) return nullptr;
    auto it = templates_.find(*key);
    // The pointer leads into the map; registering other paths leaves it valid, since std::map does
    // not move its nodes.
    return it == templates_.end() ? nullptr : &it->second;
}

GameObject* Assets::Instantiate(Engine& engine, std::string_view path, GameObject* parent) const {
    const Template* t = FindTemplate(path);
    return t ? engine.Instantiate(*t, parent) : nullptr;
}

// --- pictures ----------------------------------------------------------------------------

bool Assets::RegisterImage(std::string_view path, std::shared_ptr<const Image> image) {
    auto key = Normalize(path);
    if (!key || !image) return false;
    registeredImages_[*key] = std::move(image);
    // A sprite made from the previous picture must be built again. loadedImages_ can stay as it
    // is, because LoadImage looks at registered images first.
    loadedSprites_.erase(*key);
    return true;
}

bool Assets::RegisterImageProvider(std::string_view path, ImageProvider provider) {
    auto key = Normalize(path);
    if (!key || !provider) return false;
    providers_[*key] = std::move(provider);
    // Here the cached picture has to go as well: LoadImage consults loadedImages_ before the
    // providers and would never call the new one.
    loadedImages_.erase(*key);
    loadedSprites_.erase(*key);
    return true;
}

std::shared_ptr<const Image> Assets::LoadImage(std::string_view path) {
    auto key = Normalize(path);
    if (!key) return nullptr;
    if (auto it = registeredImages_.find(*key); it != registeredImages_.end()) return it->second;
    if (auto it = loadedImages_.find(*key); it != loadedImages_.end()) return it->second;

    std::shared_ptr<const Image> image;
    if (auto it = providers_.find(*key); it != providers_.end()) {
        // A provider that answers null ends the search; resolvers and files are not tried for its
        // path.
        image = it->second();
    } else {
        for (const auto& resolve : resolvers_)
            if ((image = resolve(*key))) break;
        if (!image) {
            auto file = FileFor(*key, ".png");
            std::error_code ec;
            if (file && fs::is_regular_file(*file, ec)) {
                Decoded decoded = DecodeFile(file->string(), *decoded_);
                if (!decoded.error.empty()) log::Error(decoded.error);
                image = std::move(decoded.image);
            }
        }
    }
    // Only a picture with content is cached, so a failed or empty load is tried again on the next
    // call.
    if (image && !image->Empty()) {
        loadedImages_[*key] = image;
        return image;
    }
    return nullptr;
}

bool Assets::RegisterSprite(std::string_view path, std::shared_ptr<Sprite> sprite) {
    auto key = Normalize(path);
    if (!key || !sprite) return false;
    registeredSprites_[*key] = std::move(sprite);
    return true;
}

std::shared_ptr<Sprite> Assets::LoadSprite(std::string_view path) {
    auto key = Normalize(path);
    if (!key) return nullptr;
    if (auto it = registeredSprites_.find(*key); it != registeredSprites_.end()) return it->second;
    if (auto it = loadedSprites_.find(*key); it != loadedSprites_.end()) return it->second;
    // Deferring comes first, so that a plain file is not decoded just to create its sprite.
    // LoadImage handles what cannot be deferred.
    std::shared_ptr<Sprite> sprite = DeferredSprite(*key);
    if (!sprite) {
        auto image = LoadImage(*key);
        if (!image) return nullptr;
        sprite = Sprite::FromImage(*key, std::move(image), pixelsPerUnit_);
    }
    loadedSprites_[*key] = sprite;
    return sprite;
}

// A picture file nothing else stands in for becomes a sprite that decodes it when first drawn.
std::shared_ptr<Sprite> Assets::DeferredSprite(const std::string& key) {
    // With even one resolver present nothing is deferred: a resolver goes before files, and only
    // calling it shows whether it has the picture.
    if (registeredImages_.count(key) || loadedImages_.count(key) || providers_.count(key) || !resolvers_.empty())
        return nullptr;
    auto file = FileFor(key, ".png");
    std::error_code ec;
    int width = 0, height = 0;
    if (!file || !fs::is_regular_file(*file, ec) || !ReadPngSize(file->string(), width, height)) return nullptr;
    auto pending = std::make_shared<PendingPicture>(PendingPicture{file->string(), {}});
    // The map holds a weak reference and the sprite's loader the strong one, so the entry expires
    // when that loader is gone.
    pending_[key] = pending;
    // Captures the pending picture and the shared counter but not the catalogue, so the loader
    // does not depend on the catalogue's lifetime.
    return Sprite::Deferred(key, width, height, [pending, count = decoded_]() -> std::shared_ptr<const Image> {
        Decoded decoded;
        try {
            // Waits if the worker has not reached this picture yet; without a worker, decodes on
            // the calling thread.
            decoded = pending->ahead.valid() ? pending->ahead.get() : DecodeFile(pending->file, *count);
        } catch (const std::future_error&) {  // the worker never ran
            decoded = DecodeFile(pending->file, *count);
        }
        pending->ahead = {};
        if (!decoded.error.empty()) log::Error(decoded.error);
        return decoded.image;
    }, pixelsPerUnit_);
}

std::size_t Assets::DecodeAhead(const std::vector<std::string>& spritePaths) {
    std::vector<std::pair<std::string, std::promise<Decoded>>> jobs;
    for (const std::string& path : spritePaths) {
        auto key = Normalize(path);
        auto found = key ? pending_.find(*key) : pending_.end();
        if (found == pending_.end()) continue;
        std::shared_ptr<PendingPicture> pending = found->second.lock();
        // The valid() test also covers duplicates: a path listed twice is queued once, as its
        // first turn sets the future.
        if (!pending || pending->ahead.valid()) continue;
        std::promise<Decoded> promise;
        pending->ahead = promise.get_future().share();
        jobs.emplace_back(pending->file, std::move(promise));
    }
    std::erase_if(pending_, [](const auto& entry) { return entry.second.expired(); });
    // The future of a std::async task blocks in its destructor until the task ends, so only
    // finished workers are removed here.
    std::erase_if(workers_, [](const std::future<void>& w) { return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Taken now because jobs is moved into the worker below.
    const std::size_t count = jobs.size();
    if (jobs.empty()) return 0;
    PrepareImageDecoding();
    try {
        workers_.push_back(std::async(std::launch::async, [jobs = std::move(jobs), decoded = decoded_]() mutable {
            // Each promise is fulfilled as soon as its own picture is done, so a sprite drawn
            // early does not wait for the whole batch.
            for (auto& [file, promise] : jobs) promise.set_value(DecodeFile(file, *decoded));
            EndDecodingThread();
        }));
    } catch (const std::system_error&) {
        return 0;  // no thread: the promises are broken, so each sprite decodes when first drawn
    }
    return count;
}

void Assets::ClearCache() {
    loadedImages_.clear();
    loadedSprites_.clear();
    // Sprites still held elsewhere can decode, since their loaders own the pending data, but
    // DecodeAhead no longer finds them.
    pending_.clear();
}

// --- sounds and texts --------------------------------------------------------------------

bool Assets::RegisterSound(std::string_view path, SoundData data) {
    auto key = Normalize(path);
    if (!key) return false;
    sounds_[*key] = std::move(data);
    return true;
}

std::optional<SoundFile> Assets::FindSound(std::string_view path) const {
    auto key = Normalize(path);
    if (!key) return std::nullopt;
    // Registered bytes win over files; the empty file path is what LoadSound later tells them by.
    if (auto it = sounds_.find(*key); it != sounds_.end()) return SoundFile{it->second.format, {}, it->second.bytes};
    for (const char* format : {"wav", "ogg"}) {
        auto file = FileFor(*key, std::string(".") + format);
        if (!file) return std::nullopt;
        std::error_code ec;
        if (fs::is_regular_file(*file, ec)) return SoundFile{format, std::move(*file), {}};
    }
    return std::nullopt;
}

std::optional<SoundData> Assets::LoadSound(std::string_view path) const {
    std::optional<SoundFile> found = FindSound(path);
    if (!found) return std::nullopt;
    if (found->file.empty()) return SoundData{std::move(found->format), std::move(found->bytes)};
    auto bytes = ReadFile<std::vector<std::uint8_t>>(found->file);
    if (!bytes) return std::nullopt;
    return SoundData{std::move(found->format), std::move(*bytes)};
}

std::optional<std::string> Assets::LoadText(std::string_view path) const {
    // The exact name is tried first, then .txt, then .json. An empty file counts as found and
    // gives an empty string.
    for (const char* ext : {"", ".txt", ".json"}) {
        auto file = FileFor(path, ext);
        if (!file) return std::nullopt;
        if (auto text = ReadFile(*file)) return text;
    }
    return std::nullopt;
}

std::optional<std::map<std::string, std::string>> Assets::LoadTexts(std::string_view folder) const {
    auto dir = FileFor(folder);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return std::nullopt;
    std::vector<fs::path> files;
    // increment(ec) replaces ++, which would throw on a failed step. A listing that breaks off
    // gives none below, not a partial map.
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) files.push_back(it->path());
    }
    if (ec) return std::nullopt;
    // Directory order is unspecified; sorting makes the winner of a shared name predictable, so
    // "en.json" beats "en.txt".
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> texts;
    for (const auto& file : files) {
        std::string name = file.stem().string();
        if (name.empty() || name.front() == '.' || texts.count(name)) continue;  // hidden files are not texts
        // A name is taken only once its file was read, so an unreadable "en.json" leaves the place
        // to "en.txt".
        if (auto text = ReadFile(file)) texts.emplace(std::move(name), std::move(*text));
    }
    return texts;
}

}  // namespace engine
