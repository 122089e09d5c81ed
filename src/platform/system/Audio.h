#pragma once
// Sound over SDL_mixer, or silence when headless or when no audio device exists. The silent
// backend still keeps time, so "is it playing" answers the same either way. A clip knows its
// length from its header; its sound is read and decoded only when a device first plays it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // `seconds` as the header gives it. The sound comes from `file`, or from `bytes` when
    // `file` is empty.
    AudioClip(std::string name, std::filesystem::path file, std::vector<unsigned char> bytes, double seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // The header's length until a device decoded the clip, then the decoded one.
    double Length() const { return seconds_; }
    // The sound decoded for the open device, read and decoded on the first call that has one.
    // Null while silent, and for good once decoding failed (logged once).
    Mix_Chunk* Chunk();
    // What Chunk() decoded so far, without decoding.
    Mix_Chunk* DecodedChunk() const { return chunk_; }

private:
    std::string name_;
    std::filesystem::path file_;
    std::vector<unsigned char> bytes_;  // dropped once decoded
    Mix_Chunk* chunk_ = nullptr;
    bool undecodable_ = false;
    double seconds_;
};

class Audio {
public:
    // Opens the device on a worker thread and returns at once; the calls below that need the
    // device wait for it. Without one (or when `silent`) audio stays silent. Safe to call twice.
    static void Open(bool silent);
    static void Close();
    static bool IsSilent();
    // A clip of a WAV or OGG file's bytes, or of the file itself, whose header alone is read
    // here. Null (and a log line) when the header is not a sound's.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::vector<unsigned char> bytes);
    static std::shared_ptr<AudioClip> OpenClip(const std::string& name, const std::filesystem::path& file);
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays `c` over whatever else plays, at volume * scale, without touching `clip`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);

    std::string TypeName() const override { return "AudioSource"; }
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    int channel_ = -1;
    double endsAt_ = -1;  // game time the clip ends (silent backend and finished checks)
};

}  // namespace engine
