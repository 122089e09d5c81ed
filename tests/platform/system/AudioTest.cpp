#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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

// A file in a scratch folder that goes with the test.
class SoundFile {
public:
    explicit SoundFile(const std::vector<unsigned char>& bytes) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("nf-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".wav");
        Write(bytes);
    }
    ~SoundFile() { std::filesystem::remove(path_); }
    void Write(const std::vector<unsigned char>& bytes) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                        static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A WAV whose "data" chunk comes after a chunk the length reader has to step over.
std::vector<unsigned char> WavWithListChunk(double seconds) {
    std::vector<unsigned char> wav = Wav(seconds);
    const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size: one pad byte
    wav.insert(wav.begin() + 36, std::begin(list), std::end(list));
    return wav;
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

// A file's clip reads only its header, and says what the same bytes in memory say.
TEST(AudioTest, FilesAndBytesGiveTheSameClipFromTheHeader) {
    Audio::Open(true);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        double seconds;  // negative: no clip
    };
    std::vector<unsigned char> cut = Wav(0.5);
    cut.resize(40);  // ends inside the "data" chunk's header
    const Case cases[] = {
        {"a plain WAV", Wav(0.25), 0.25},
        {"a WAV with a chunk before its data", WavWithListChunk(0.5), 0.5},
        {"an OGG stream, its length unknown until decoded", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, 1.0},
        {"a WAV cut inside its header", cut, -1},
        {"text", {'n', 'o', 'p', 'e'}, -1},
        {"nothing", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundFile file(c.bytes);
        auto fromFile = Audio::OpenClip("file", file.Path());
        auto fromBytes = Audio::LoadClip("bytes", c.bytes);
        ASSERT_EQ(fromFile != nullptr, c.seconds >= 0);
        ASSERT_EQ(fromBytes != nullptr, c.seconds >= 0);
        if (c.seconds < 0) continue;
        EXPECT_NEAR(fromFile->Length(), c.seconds, 1e-3);
        EXPECT_NEAR(fromBytes->Length(), c.seconds, 1e-3);
        EXPECT_EQ(fromFile->Chunk(), nullptr) << "nothing is decoded without a device";
    }
    EXPECT_EQ(Audio::OpenClip("missing", std::filesystem::temp_directory_path() / "nf-audio-no-such-file.wav"), nullptr);
    Audio::Close();
}

// With a device, a file is read and decoded when the clip first plays, not when it is made:
// the file written over in between is what plays. A clip made before the device opened plays
// once it has.
TEST(AudioTest, AFileIsDecodedWhenItFirstPlaysOnADevice) {
    SoundFile file(Wav(0.5));
    auto early = Audio::OpenClip("early", file.Path());
    ASSERT_NE(early, nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Open(false);
    auto clip = Audio::OpenClip("beep", file.Path());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->DecodedChunk(), nullptr);
    file.Write(Wav(1.0));
    {
        Engine engine;
        auto* source = engine.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        source->Play();
        EXPECT_NE(clip->DecodedChunk(), nullptr);
        EXPECT_NEAR(clip->Length(), 1.0, 0.01);
        source->PlayOneShot(early);
        EXPECT_NE(early->DecodedChunk(), nullptr);
    }
    // A file that cannot be decoded plays nothing and is tried once.
    file.Write({'R', 'I', 'F', 'F', 0, 0, 0, 0});
    auto broken = Audio::OpenClip("broken", file.Path());
    EXPECT_EQ(broken, nullptr) << "its header is no sound's";
    file.Write(WavWithListChunk(0.2));
    auto unreadable = Audio::OpenClip("gone", file.Path());
    ASSERT_NE(unreadable, nullptr);
    std::filesystem::remove(file.Path());
    EXPECT_EQ(unreadable->Chunk(), nullptr);
    EXPECT_EQ(unreadable->Chunk(), nullptr);
    Audio::Close();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
