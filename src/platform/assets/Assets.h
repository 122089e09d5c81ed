#pragma once
// The asset catalogue: asset paths as the game writes them ("Ships\3", "Entity\Gold",
// "Sounds\click", "Localization"; "/" works too) mapped to loaders:
//   templates  factory functions registered in code by path;
//   pictures   registered images, registered providers (procedural pictures, made on first
//              use), resolver hooks, then PNG files: "Ships\3" -> <root>/Ships/3.png;
//   sprites    a picture as a whole sprite (or a sprite registered with its own region/pivot);
//   sounds     <root>/<path>.wav or .ogg, found without reading it, or its raw bytes (the
//              audio module makes clips of either);
//   texts      one file <root>/<path>(.txt|.json), or every file of a folder:
//              "Localization" -> {file name without extension -> text}.
// Missing assets answer none (nullptr or an empty optional), never throw. Paths that climb
// out of the root ("..", ".", empty segments, absolute paths, drive letters) are refused.
// Loaded pictures and sprites are cached by path. Main thread only (DecodeAhead hands the
// decoding itself to a worker thread).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace engine {

struct SoundData {
    std::string format;  // "wav" or "ogg"
    std::vector<std::uint8_t> bytes;
};

// Where a sound is: a packaged file (`bytes` empty), or bytes registered in code (`file` empty).
struct SoundFile {
    std::string format;  // "wav" or "ogg"
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
};

class Assets {
public:
    explicit Assets(std::filesystem::path root = {});

    // The process-wide catalogue (the program sets its root at start-up).
    static Assets& Shared();

    void SetRoot(std::filesystem::path root);  // also forgets cached file pictures
    const std::filesystem::path& Root() const { return root_; }

    // The canonical form ("Ships\3") of a good path, or none for a bad one.
    static std::optional<std::string> Normalize(std::string_view path);
    // <root>/<path><extension> for a good path and a set root, or none.
    std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension = {}) const;

    // --- templates -----------------------------------------------------------------------
    bool RegisterTemplate(std::string_view path, Template factory);  // false for a bad path
    bool HasTemplate(std::string_view path) const { return FindTemplate(path) != nullptr; }
    const Template* FindTemplate(std::string_view path) const;
    // Builds the template through the engine; null when there is none by that path.
    GameObject* Instantiate(Engine& engine, std::string_view path, GameObject* parent = nullptr) const;

    // --- pictures and sprites -------------------------------------------------------------
    using ImageProvider = std::function<std::shared_ptr<const Image>()>;
    using ImageResolver = std::function<std::shared_ptr<const Image>(const std::string& path)>;
    bool RegisterImage(std::string_view path, std::shared_ptr<const Image> image);
    bool RegisterImageProvider(std::string_view path, ImageProvider provider);
    // Asked (in the order added) for any path with no registered image or provider, before
    // files; answers null to pass.
    void AddImageResolver(ImageResolver resolver) { resolvers_.push_back(std::move(resolver)); }
    std::shared_ptr<const Image> LoadImage(std::string_view path);

    bool RegisterSprite(std::string_view path, std::shared_ptr<Sprite> sprite);
    // The registered sprite, or the whole picture at PixelsPerUnit(); cached.
    std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100.0f; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    // --- sounds and texts -----------------------------------------------------------------
    bool RegisterSound(std::string_view path, SoundData data);
    std::optional<SoundData> LoadSound(std::string_view path) const;
    // The sound's file, checked to be a regular file but not read, or its registered bytes.
    std::optional<SoundFile> FindSound(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    // Every regular file directly in the folder, by name without extension (the first name in
    // sorted order wins when two share one). None when the folder is missing.
    std::optional<std::map<std::string, std::string>> LoadTexts(std::string_view folder) const;

    // Starts decoding, on a worker thread, the picture files behind these sprites (loaded and
    // not decoded yet; others are skipped); their first draw or read waits for the result.
    // Returns how many were handed over.
    std::size_t DecodeAhead(const std::vector<std::string>& spritePaths);
    // Picture files decoded so far, on any thread.
    std::size_t DecodedPictureCount() const { return decoded_->load(); }

    // Forgets pictures and sprites loaded from files or providers (registered ones stay).
    void ClearCache();
    std::size_t CachedImageCount() const { return loadedImages_.size(); }

private:
    struct PendingPicture;
    std::shared_ptr<Sprite> DeferredSprite(const std::string& key);
    std::filesystem::path root_;
    float pixelsPerUnit_ = 100.0f;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> registeredImages_;
    std::map<std::string, ImageProvider, std::less<>> providers_;
    std::vector<ImageResolver> resolvers_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> loadedImages_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> registeredSprites_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> loadedSprites_;
    std::map<std::string, SoundData, std::less<>> sounds_;
    // The file sprites not decoded yet, by path (they expire once decoded).
    std::map<std::string, std::weak_ptr<PendingPicture>, std::less<>> pending_;
    std::shared_ptr<std::atomic<std::size_t>> decoded_ = std::make_shared<std::atomic<std::size_t>>(0);
    std::vector<std::future<void>> workers_;  // waited for when the catalogue goes
};

}  // namespace engine
