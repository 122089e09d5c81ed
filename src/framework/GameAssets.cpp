/*
 * Answers asset requests from four static maps and goes to the current catalogue on a miss.
 * Sounds, templates and textures share one helper that also stores failed loads, while sprites
 * take their own path that stores only successes. Choosing another catalogue affects later misses
 * only, since keys already stored keep their result.
 */
#include "framework/GameAssets.h"

#include "framework/Log.h"

namespace nf {

std::map<std::string, GameAssets::SoundClip> GameAssets::sounds_;
std::map<std::string, engine::Template> GameAssets::templates_;
std::map<std::string, GameAssets::SpriteAsset> GameAssets::sprites_;
std::map<std::string, GameAssets::TextureAsset> GameAssets::textures_;
// Borrowed, not owned: a chosen catalogue must stay alive until another one, or null, is set.
engine::Assets* GameAssets::catalogue_ = nullptr;

namespace {

// Looks `key` up in `cache`; on a miss loads, reports a failure once and keeps the result.
// A hit builds no text: sounds are asked for on every shot.
template <class Asset, class Load>
Asset Remembered(std::map<std::string, Asset>& cache, const std::string& key, const char* failure,
                 const std::string& path, Load&& load) {
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    // If the load throws, nothing is stored and the next call for this key loads again.
    Asset asset = load();
    if (!asset) Log::Error(failure + path);
    cache.emplace(key, asset);
    return asset;
}

}  // namespace

GameAssets::SoundClip GameAssets::LoadSound(const std::string& sound, const std::string& prefix) {
    // Checked here as well as in Remembered because the path is built before that call. The prefix
    // plays no part on a hit: "click" first loaded with prefix "a/" is also the answer for prefix
    // "b/".
    if (auto found = sounds_.find(sound); found != sounds_.end()) return found->second;
    const std::string path = prefix + sound;
    return Remembered(sounds_, sound, "Can't load sound: ", path, [&]() -> SoundClip {
        // Only the header is read here: the sound itself is read when a device first plays it.
        std::optional<engine::SoundFile> found = Catalogue().FindSound(path);
        if (!found) return nullptr;
        // An empty file means the sound came as bytes, which are moved into the clip; otherwise
        // the clip is opened from the file.
        return found->file.empty() ? engine::Audio::LoadClip(path, std::move(found->bytes))
                                   : engine::Audio::OpenClip(path, found->file);
    });
}

engine::Template GameAssets::LoadTemplate(const std::string& name, const std::string& prefix) {
    // The joined path is the key, so prefix "a/" with name "b" and an empty prefix with name "a/b"
    // share one entry.
    const std::string path = prefix + name;
    return Remembered(templates_, path, "Can't load template: ", path, [&]() -> engine::Template {
        const engine::Template* found = Catalogue().FindTemplate(path);
        return found ? *found : engine::Template{};
    });
}

GameAssets::SpriteAsset GameAssets::LoadSprite(const std::string& path) {
    if (auto found = sprites_.find(path); found != sprites_.end()) return found->second;
    SpriteAsset sprite = Catalogue().LoadSprite(path);
    if (!sprite) {
        Log::Error("Can't load sprite: " + path);
        return nullptr;
    }
    sprites_.emplace(path, sprite);
    return sprite;
}

GameAssets::TextureAsset GameAssets::LoadTexture(const std::string& path) {
    return Remembered(textures_, path, "Can't load texture: ", path,
                      [&]() -> TextureAsset { return Catalogue().LoadImage(path); });
}

engine::Assets& GameAssets::Catalogue() { return catalogue_ ? *catalogue_ : engine::Assets::Shared(); }

void GameAssets::UseCatalogue(engine::Assets* catalogue) { catalogue_ = catalogue; }

void GameAssets::ResetForTests() {
    sounds_.clear();
    templates_.clear();
    sprites_.clear();
    textures_.clear();
    catalogue_ = nullptr;
}

}  // namespace nf
