#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/Engine.h"
#include "platform/system/Audio.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV of `seconds` of silence.
std::vector<unsigned char> Wav(double seconds, int rate = 22050) {
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::uint32_t dataBytes = samples * 2;
    std::vector<unsigned char> b(44 + dataBytes, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xff; };
    auto put16 = [&](std::size_t at, std::uint16_t v) { b[at] = v & 0xff; b[at + 1] = v >> 8; };
    std::memcpy(&b[0], "RIFF", 4); put32(4, 36 + dataBytes); std::memcpy(&b[8], "WAVE", 4);
    std::memcpy(&b[12], "fmt ", 4); put32(16, 16); put16(20, 1); put16(22, 1); put32(24, rate);
    put32(28, rate * 2); put16(32, 2); put16(34, 16);
    std::memcpy(&b[36], "data", 4); put32(40, dataBytes);
    return b;
}

bool MixerLoaded() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// SDL_mixer comes with the device, not with the program: a silent run never loads it. (First
// in this file: the tests below open the device.)
TEST(AudioTest, TheMixerLibraryLoadsOnlyWhenTheDeviceOpens) {
    ASSERT_FALSE(MixerLoaded()) << "linked into the program";
    Audio::Open(true);
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_FALSE(MixerLoaded());
    Audio::Close();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Open(false);
    EXPECT_FALSE(Audio::IsSilent());
    EXPECT_TRUE(MixerLoaded());
    Audio::Close();
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioTest, SilentBackendKeepsClipTime) {
    Audio::Open(true);
    Engine engine;
    auto clip = Audio::LoadClip("beep", Wav(0.5));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-3);
    auto* source = engine.CreateObject("speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    for (int i = 0; i < 20; ++i) engine.Step(1.0 / 60);
    EXPECT_TRUE(source->IsPlaying());
    for (int i = 0; i < 20; ++i) engine.Step(1.0 / 60);
    EXPECT_FALSE(source->IsPlaying());
    source->loop = true;
    source->Play();
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60);
    EXPECT_TRUE(source->IsPlaying());
    Audio::Close();
}

// The device opens on a worker; a clip asked for meanwhile waits for it instead of coming
// out silent, and has the length the device's format gives.
TEST(AudioTest, ClipsWaitForTheDeviceOpeningOnAWorker) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Open(false);
    auto clip = Audio::LoadClip("beep", Wav(0.5));
    EXPECT_FALSE(Audio::IsSilent());
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    Audio::Close();
    EXPECT_TRUE(Audio::IsSilent());
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioTest, GarbageIsNotASound) {
    Audio::Open(true);
    EXPECT_EQ(Audio::LoadClip("junk", {'n', 'o', 'p', 'e'}), nullptr);
    EXPECT_EQ(Audio::LoadClip("empty", {}), nullptr);
    Audio::Close();
}

}  // namespace
