/*
 * Plays music through a single audio source that Initialize creates on the module's scene object.
 * Play either stores the name, while there is no source, or swaps the clip on the source;
 * Initialize passes a stored name back to Play.
 */
#include "framework/Music.h"

#include <utility>

#include "framework/GameAssets.h"
#include "framework/Log.h"
#include "framework/LumoraModule.h"
#include "framework/SoundSettings.h"
#include "platform/GameObject.h"

namespace nf {

engine::Ref<engine::AudioSource> Music::musicSource_;
std::string Music::startMusic_;

engine::Promise<void> Music::Initialize() {
    engine::GameObject* go = LumoraModule::CreateSceneObject();
    musicSource_ = go->AddComponent<engine::AudioSource>();
    go->AddComponent<MusicSettings>();
    // The source must be set by now, or Play would only store the name again. The exchange empties
    // startMusic_ before the call, so no track is left waiting afterwards.
    if (!startMusic_.empty()) Play(std::exchange(startMusic_, {}), true);
    return engine::Promise<void>::Resolved();
}

void Music::Play(const std::string& music, bool loop) {
    engine::AudioSource* source = musicSource_.get();
    if (!source) {
        // The loop flag is not kept: the remembered track always loops.
        startMusic_ = music;
        return;
    }
    auto clip = GameAssets::LoadSound(music, kPrefix);
    // Returning before Stop is what keeps the current track from restarting; the loop flag of the
    // source also stays as it was.
    if (source->clip == clip) return;
    source->Stop();
    source->loop = loop;
    source->clip = clip;
    source->Play();
    if (Log::IsDebug()) Log::Message("Playing: " + music);  // no text built when nothing logs it
}

void Music::Stop() {
    if (engine::AudioSource* source = musicSource_.get()) source->Stop();
}

void Music::ResetForTests() {
    musicSource_.reset();
    startMusic_.clear();
}

}  // namespace nf
