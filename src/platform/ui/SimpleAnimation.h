#pragma once
// Named clips of keyframes for the object's local position, scale, rotation and alpha, played
// by the frame. Values between keys are interpolated linearly; before the first key a track
// holds its first value, after the last its last. A clip that is not looping stops at its end
// and keeps its last pose. Stop() puts the animated properties back as they were at Play().
//
// Position is the anchored position on rect transforms (x, y), the local position otherwise.
// Alpha goes to the object's CanvasGroup, else its UI graphic's colour, else its sprite
// renderer's colour.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine::ui {

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<Keyframe<Vec3>> position;
    std::vector<Keyframe<Vec3>> scale;
    std::vector<Keyframe<float>> rotation;  // degrees
    std::vector<Keyframe<float>> alpha;

    float Duration() const;  // the time of the last key of any track
};

class SimpleAnimation : public Component {
public:
    std::string playOnEnable;  // a clip to start whenever the object becomes active (empty: none)
    float speed = 1;

    void AddClip(AnimationClip clip);  // replaces a clip of the same name
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Starts the clip from its beginning; false (and logged) for an unknown name.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    float Time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "SimpleAnimation"; }

private:
    struct Pose {
        Vec3 position, scale;
        float rotation = 0;
        std::optional<float> alpha;
    };
    Pose Capture() const;
    void Restore(const Pose& pose);
    void Sample(const AnimationClip& clip, float t);

    std::map<std::string, AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    Pose rest_;
};

// The alpha SimpleAnimation drives on `object` (none when it has nothing to fade).
std::optional<float> AnimatedAlpha(const GameObject& object);
void SetAnimatedAlpha(GameObject& object, float alpha);

}  // namespace engine::ui
