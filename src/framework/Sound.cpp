/*
 * Plays effects on one audio source, which Initialize creates together with the component that
 * sets its volume. Play gives up without a source, after a too recent start of the same name, or
 * without a clip; otherwise it calls a replaceable function that starts the sound.
 */
#include "framework/Sound.h"

#include "framework/GameAssets.h"
#include "framework/LumoraModule.h"
#include "framework/ProfileVolumes.h"
#include "framework/SoundSettings.h"
#include "platform/Engine.h"

namespace nf {

engine::Ref<engine::AudioSource> Sound::soundSource_;
std::map<std::string, double> Sound::throttle_;

namespace {

void PlayOnSource(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    source.PlayOneShot(clip, volume);
}

Sound::OneShot& OneShotStorage() {
    // Built on first use, so it is ready however early a caller replaces it.
    static Sound::OneShot oneShot = PlayOnSource;
    return oneShot;
}

}  // namespace

engine::Promise<void> Sound::Initialize() {
    engine::GameObject* go = LumoraModule::CreateSceneObject();
    soundSource_ = go->AddComponent<engine::AudioSource>();
    go->AddComponent<SoundSettings>();
    return engine::Promise<void>::Resolved();
}

void Sound::Play(const std::string& sound, float multiply) {
    engine::AudioSource* source = soundSource_.get();
    if (!source) return;
    const double now = source->engine().Time().time;
    if (Throttled(sound, now)) return;
    // Stamped before the clip is loaded, so a name without a clip is throttled too instead of
    // being looked up on every call.
    throttle_[sound] = now;
    auto clip = GameAssets::LoadSound(sound, kPrefix);
    if (!clip) return;
    // The source's own volume (set by SoundSettings) scales this once more.
    OneShotStorage()(*source, clip, ProfileVolumes::Sounds() * multiply);
}

bool Sound::Throttled(const std::string& sound, double now) {
    auto last = throttle_.find(sound);
    // After a start at 2.00 a call at 2.05 is dropped and leaves the stamp alone, so one at 2.12
    // plays.
    return last != throttle_.end() && now - last->second < kThrottleSeconds;
}

// An empty function brings back the default, so Play never calls an empty one.
void Sound::SetOneShot(OneShot oneShot) { OneShotStorage() = oneShot ? std::move(oneShot) : PlayOnSource; }

void Sound::ResetForTests() {
    soundSource_.reset();
    throttle_.clear();
    SetOneShot({});
}

}  // namespace nf
