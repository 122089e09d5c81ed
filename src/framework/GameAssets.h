#pragma once
// The asset catalogue module: loads sounds, templates, sprites and textures by path and keeps
// each result for the whole process, so a package asset is fetched once. A failed sound,
// template or texture is remembered as none (reported once); a failed sprite is tried again on
// the next call (and reported again). Static, main thread only.
#include <map>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/system/Audio.h"

namespace nf {

class GameAssets {
public:
    using SoundClip = std::shared_ptr<engine::AudioClip>;
    using SpriteAsset = std::shared_ptr<engine::Sprite>;
    using TextureAsset = std::shared_ptr<const engine::Image>;

    // Kept under `sound` alone: a sound and a music track of one name share the first one loaded.
    static SoundClip LoadSound(const std::string& sound, const std::string& prefix);
    // Kept under prefix + name; an empty template when there is none.
    static engine::Template LoadTemplate(const std::string& name, const std::string& prefix);
    static SpriteAsset LoadSprite(const std::string& path);
    static TextureAsset LoadTexture(const std::string& path);

    // Where assets come from: the shared package unless another catalogue was chosen.
    static engine::Assets& Catalogue();
    // Null goes back to the shared package. The caches are not emptied.
    static void UseCatalogue(engine::Assets* catalogue);

    // Forgets the caches and the chosen catalogue, for a fresh test.
    static void ResetForTests();

private:
    static std::map<std::string, SoundClip> sounds_;
    static std::map<std::string, engine::Template> templates_;
    static std::map<std::string, SpriteAsset> sprites_;
    static std::map<std::string, TextureAsset> textures_;
    static engine::Assets* catalogue_;
};

}  // namespace nf
