#pragma once
// Sound over SDL_mixer, or silence when headless or when no audio device exists. The silent
// backend still keeps time, so "is it playing" answers the same either way.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, Mix_Chunk* chunk, double seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    double Length() const { return seconds_; }
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    std::string name_;
    Mix_Chunk* chunk_;  // null with the silent backend
    double seconds_;
};

class Audio {
public:
    // Opens the device on a worker thread and returns at once; the calls below that need the
    // device wait for it. Without one (or when `silent`) audio stays silent. Safe to call twice.
    static void Open(bool silent);
    static void Close();
    static bool IsSilent();
    // Decodes a WAV or OGG file's bytes. Null (and a log line) when the data is not a sound.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::vector<unsigned char>& bytes);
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
