#pragma once
// Short effects by name ("click", "buy", ...) on the module's one audio source. Repeats of one
// effect less than 0.1 game seconds apart are dropped; different effects may overlap freely.
// Effects asked for before the module started are dropped. Static, main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Promise.h"
#include "platform/system/Audio.h"

namespace nf {

class Sound {
public:
    static constexpr double kThrottleSeconds = 0.1;
    static constexpr const char* kPrefix = "Sounds\\";

    // The module's scene object "Sound" with its audio source and volume setting.
    static engine::Promise<void> Initialize();
    // Starts "Sounds\" + sound as a one-shot at the player's effects volume times `multiply`.
    static void Play(const std::string& sound, float multiply = 1);

    // Null until the module started.
    static engine::AudioSource* Source() { return soundSource_.get(); }

    // How a one-shot reaches the source; replaced where the playback itself must be observed.
    using OneShot = std::function<void(engine::AudioSource&, const std::shared_ptr<engine::AudioClip>&, float volume)>;
    static void SetOneShot(OneShot oneShot);

    static void ResetForTests();

private:
    static bool Throttled(const std::string& sound, double now);

    static engine::Ref<engine::AudioSource> soundSource_;
    // When each effect last started, in game seconds.
    static std::map<std::string, double> throttle_;
};

}  // namespace nf
