#include "platform/system/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/CallTable.h"
#include "platform/SdlCalls.h"

namespace engine {
namespace {

// SDL_mixer's calls, reached through this table. On the desktop the library is loaded when
// the device opens, on its worker, not with the program: it brings some thirty libraries
// (codecs, a synthesizer and theirs) whose loading and linking ran before main and held the
// window back. Headless runs never load it. The page links it in.
#define NF_MIXER_CALLS(X, P) \
    X(P, OpenAudio) X(P, CloseAudio) X(P, QuerySpec) X(P, AllocateChannels) X(P, LoadWAV_RW) \
    X(P, FreeChunk) X(P, PlayChannelTimed) X(P, Volume) X(P, Playing) X(P, GetChunk) X(P, HaltChannel)

struct Mixer {
    NF_MIXER_CALLS(NF_CALL_FIELD, Mix_)
};

// Set once by the opening worker before the device counts as open; read after it settled.
const Mixer* g_mixer = nullptr;

// Loaded once and kept to the end (clips may outlive a closed device). Null, with the reason
// in `error`, when the library or one of its calls is missing.
const Mixer* LoadMixer(std::string& error) {
    return NF_CALL_TABLE(Mixer, NF_MIXER_CALLS, Mix_, "libSDL2_mixer-2.0.so.0", &error);
}

struct Device {
    bool open = false;
    bool silent = true;
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    std::future<std::string> opening;  // the device opening on a worker; its answer: why silent
};

Device& Dev() {
    static Device device;
    return device;
}

// The device once it is open (waits for the worker, if it still opens it).
Device& Settled() {
    Device& d = Dev();
    if (d.opening.valid())
        if (std::string failure = d.opening.get(); !failure.empty()) log::Info(failure);
    return d;
}

// `driver` null: SDL's own choice. Named drivers are set through SDL_AudioInit rather than the
// hint, which is not safe to change off the main thread.
bool TryOpenMixer(const Mixer& mix, const char* driver) {
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if ((!driver || Sdl().AudioInit(driver) == 0) && mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

double Now() { return Engine::CurrentOrNull() ? Engine::Current().Time().time : 0.0; }

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, std::vector<unsigned char> bytes, double seconds)
    : name_(std::move(name)), file_(std::move(file)), bytes_(std::move(bytes)), seconds_(seconds) {}

AudioClip::~AudioClip() {
    if (chunk_) g_mixer->FreeChunk(chunk_);
}

// No sound card and no sound server: asking ALSA anyway only fills stderr with its complaints.
static bool NoAudioDevice() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || fs::exists("/dev/snd", ec)) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && (fs::exists(fs::path(runtime) / "pulse" / "native", ec) || fs::exists(fs::path(runtime) / "pipewire-0", ec)))
        return false;
    return true;
}

// Runs on the opening worker; nothing else touches the device until it is done.
static std::string OpenDevice(Device& d) {
    std::string error;
    const Mixer* mix = LoadMixer(error);
    if (!mix) return "Audio unavailable, playing silently: " + error;
    // With no sound card the default driver fails; the dummy driver keeps the mixer working.
    if (!TryOpenMixer(*mix, NoAudioDevice() ? "dummy" : nullptr) && !TryOpenMixer(*mix, "dummy"))
        return std::string("Audio unavailable, playing silently: ") + Sdl().GetError();
    mix->QuerySpec(&d.frequency, &d.format, &d.channels);
    mix->AllocateChannels(32);
    g_mixer = mix;
    d.silent = false;
    return {};
}

void Audio::Open(bool silent) {
    Device& d = Dev();
    if (d.open) return;
    d.open = true;
    d.silent = true;
    if (silent) return;
#ifdef __EMSCRIPTEN__
    // The page has no threads; its audio context opens at once anyway.
    if (std::string failure = OpenDevice(d); !failure.empty()) log::Info(failure);
#else
    // The sound stack can take a while to start; the frames go on meanwhile.
    try {
        d.opening = std::async(std::launch::async, [&d] {
            std::string failure = OpenDevice(d);
            Sdl().TLSCleanup();  // SDL frees a thread's error text by itself only for threads it started
            return failure;
        });
    } catch (const std::system_error&) {
        if (std::string failure = OpenDevice(d); !failure.empty()) log::Info(failure);
    }
#endif
}

void Audio::Close() {
    Device& d = Settled();
    if (!d.open) return;
    if (!d.silent) {
        g_mixer->CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }
    d = Device{};
}

bool Audio::IsSilent() { return Settled().silent; }

namespace {

std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Length from a WAV header without a device: bytes of PCM data / bytes per second; 0 when
// it is none. `read(at, n, out)` reads n bytes at `at` of the `size` there are.
template <class ReadAt>
double WavSeconds(std::size_t size, ReadAt&& read) {
    unsigned char head[8];
    if (size < 44 || !read(0, 4, head) || std::memcmp(head, "RIFF", 4) != 0) return 0;
    double byteRate = 0;
    for (std::size_t i = 12; i + 8 <= size;) {
        if (!read(i, 8, head)) return 0;
        const std::uint32_t chunk = U32(head + 4);
        unsigned char rate[4];
        if (std::memcmp(head, "fmt ", 4) == 0 && i + 20 <= size) {
            if (!read(i + 16, 4, rate)) return 0;
            byteRate = U32(rate);
        }
        if (std::memcmp(head, "data", 4) == 0) return byteRate > 0 ? chunk / byteRate : 0;
        i += 8 + chunk + (chunk & 1);
    }
    return 0;
}

// The header's length: a WAV's own, an OGG's taken as a second (only a decoder knows it).
// Negative when the header is no sound's.
template <class ReadAt>
double HeaderSeconds(std::size_t size, ReadAt&& read) {
    if (double seconds = WavSeconds(size, read); seconds > 0) return seconds;
    unsigned char magic[4];
    if (size >= 4 && read(0, 4, magic) && std::memcmp(magic, "OggS", 4) == 0) return 1.0;
    return -1;
}

}  // namespace

Mix_Chunk* AudioClip::Chunk() {
    if (chunk_ || undecodable_ || Audio::IsSilent()) return chunk_;
    SDL_RWops* rw = file_.empty() ? Sdl().RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()))
                                  : Sdl().RWFromFile(file_.c_str(), "rb");
    chunk_ = rw ? g_mixer->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk_) {
        undecodable_ = true;
        log::Error("Cannot decode sound " + name_ + ": " + Sdl().GetError());
        return nullptr;
    }
    std::vector<unsigned char>().swap(bytes_);
    const Device& d = Dev();
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(d.format) / 8) * d.channels;
    seconds_ = bytesPerFrame > 0 ? static_cast<double>(chunk_->alen) / bytesPerFrame / d.frequency : 0;
    return chunk_;
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& name, std::vector<unsigned char> bytes) {
    const double seconds = HeaderSeconds(bytes.size(), [&](std::size_t at, std::size_t n, unsigned char* out) {
        if (at + n > bytes.size()) return false;
        std::memcpy(out, bytes.data() + at, n);
        return true;
    });
    if (seconds < 0) {
        if (!bytes.empty()) log::Error("Not a sound file: " + name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::filesystem::path{}, std::move(bytes), seconds);
}

std::shared_ptr<AudioClip> Audio::OpenClip(const std::string& name, const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(ec ? nullptr : std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return nullptr;
    const double seconds = HeaderSeconds(static_cast<std::size_t>(size), [&](std::size_t at, std::size_t n, unsigned char* out) {
        return std::fseek(in.get(), static_cast<long>(at), SEEK_SET) == 0 && std::fread(out, 1, n, in.get()) == n;
    });
    if (seconds < 0) {
        if (size > 0) log::Error("Not a sound file: " + name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, file, std::vector<unsigned char>{}, seconds);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    Mix_Chunk* chunk = clip->Chunk();  // decoded first: that gives the device's length
    endsAt_ = loop ? -2 : Now() + clip->Length();
    if (chunk) {
        channel_ = g_mixer->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (channel_ >= 0) g_mixer->Volume(channel_, ToMixVolume(volume));
    }
}

void AudioSource::Stop() {
    // The channel may already serve another sound once ours ended: halt only our own.
    if (channel_ >= 0 && !Audio::IsSilent() && clip && g_mixer->Playing(channel_) &&
        g_mixer->GetChunk(channel_) == clip->DecodedChunk())
        g_mixer->HaltChannel(channel_);
    channel_ = -1;
    endsAt_ = -1;
}

bool AudioSource::IsPlaying() const {
    if (endsAt_ == -2) return true;  // looping
    return endsAt_ >= 0 && Now() < endsAt_;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    Mix_Chunk* chunk = c ? c->Chunk() : nullptr;
    if (!chunk) return;
    int ch = g_mixer->PlayChannelTimed(-1, chunk, 0, -1);
    if (ch >= 0) g_mixer->Volume(ch, ToMixVolume(volume * volumeScale));
}

void AudioSource::Update() {
    if (channel_ >= 0 && !Audio::IsSilent()) g_mixer->Volume(channel_, ToMixVolume(volume));
    if (endsAt_ >= 0 && Now() >= endsAt_) {
        channel_ = -1;
        endsAt_ = -1;
    }
}

}  // namespace engine
