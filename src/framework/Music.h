#pragma once
// One track at a time ("Music\" + name) on the module's audio source. A track asked for
// before the module started is remembered (the last request wins) and starts, looping, when
// the module does. Asking for the track already on the source leaves it playing undisturbed.
// Static, main thread only.
#include <string>

#include "platform/Object.h"
#include "platform/Promise.h"
#include "platform/system/Audio.h"

namespace nf {

class Music {
public:
    static constexpr const char* kPrefix = "Music\\";

    // The module's scene object "Music" with its audio source and volume setting; starts the
    // remembered track.
    static engine::Promise<void> Initialize();
    static void Play(const std::string& music, bool loop = true);
    static void Stop();

    // Null until the module started.
    static engine::AudioSource* Source() { return musicSource_.get(); }
    // The track waiting for the module to start; empty when none.
    static const std::string& StartMusic() { return startMusic_; }

    static void ResetForTests();

private:
    static engine::Ref<engine::AudioSource> musicSource_;
    static std::string startMusic_;
};

}  // namespace nf
