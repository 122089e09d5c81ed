#pragma once
// The host with the real Sound and Music modules on a silent audio device, reading assets
// from a catalogue of the test's own, with the one-shots the effects source starts recorded.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/AudioModules.h"
#include "framework/GameAssets.h"
#include "framework/Music.h"
#include "framework/ProfileVolumes.h"
#include "framework/Sound.h"
#include "framework/SoundButton.h"
#include "platform/assets/Assets.h"
#include "platform/system/Audio.h"

namespace nf::test {

// A mono 16-bit PCM WAV of `seconds` of silence.
inline std::vector<unsigned char> Wav(double seconds, int rate = 22050) {
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::uint32_t dataBytes = samples * 2;
    std::vector<unsigned char> b(44 + dataBytes, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        b[at] = static_cast<unsigned char>(v & 0xff);
        b[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    std::memcpy(&b[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&b[8], "WAVE", 4);
    std::memcpy(&b[12], "fmt ", 4);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<std::uint32_t>(rate));
    put32(28, static_cast<std::uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, dataBytes);
    return b;
}

struct OneShotCall {
    std::string clip;
    float volume;
};

// Everything this feature keeps in statics starts and ends empty.
struct AudioStatics {
    AudioStatics() { Reset(); }
    ~AudioStatics() { Reset(); }
    static void Reset() {
        GameAssets::ResetForTests();
        Sound::ResetForTests();
        Music::ResetForTests();
        ProfileVolumes::SetSource({});
    }
};

class AudioTest : public FrameworkTest {
protected:
    AudioTest() {
        engine::Audio::Open(true);
        GameAssets::UseCatalogue(&catalogue);
        Sound::SetOneShot([this](engine::AudioSource&, const std::shared_ptr<engine::AudioClip>& clip, float volume) {
            oneShots.push_back({clip->Name(), volume});
        });
    }
    ~AudioTest() override { engine::Audio::Close(); }

    // The game's module table with the real audio modules, started in the splash scene.
    void StartHost() {
        StartInScene(Game::kSplashScene);
        RegisterSoundModules();
        Game::Init();
    }
    void AddSound(const std::string& path, double seconds = 0.2) {
        ASSERT_TRUE(catalogue.RegisterSound(path, {"wav", Wav(seconds)}));
    }
    // The player's settings as the profile would answer them; none: no profile loaded.
    void SetProfileVolumes(std::optional<AudioVolumes> volumes) {
        profileVolumes = volumes;
        ProfileVolumes::SetSource([this] { return profileVolumes; });
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        for (const auto& call : oneShots) names.push_back(call.clip);
        return names;
    }

    engine::Assets catalogue;
    std::vector<OneShotCall> oneShots;
    std::optional<AudioVolumes> profileVolumes;
    AudioStatics audioStatics;
};

}  // namespace nf::test
