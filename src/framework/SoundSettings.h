#pragma once
// Keep the audio source on their own scene object at the player's volume: from their first
// frame on, every UpdateSettings message applies the profile's effects (SoundSettings) or
// music (MusicSettings) volume.
#include "framework/Common.h"

namespace nf {

class AudioVolumeSetting : public Common {
public:
    void Start() override;

protected:
    virtual float Volume() const = 0;

private:
    void Apply();
};

class SoundSettings : public AudioVolumeSetting {
protected:
    float Volume() const override;
};

class MusicSettings : public AudioVolumeSetting {
protected:
    float Volume() const override;
};

}  // namespace nf
