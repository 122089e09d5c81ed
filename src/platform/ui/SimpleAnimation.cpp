/*
 * Plays keyframe clips on the object's transform and alpha. Play captures the resting pose and
 * shows the clip's start; Update then advances time_ and samples the tracks until the clip ends or
 * Stop puts the resting pose back. rest_ and current_ belong together, because Restore looks up
 * the current clip to learn which properties to put back. Tracks are sorted once in AddClip, and
 * sampling relies on that order.
 */
#include "platform/ui/SimpleAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {
namespace {

// The overloads let Evaluate interpolate vector and scalar tracks with the same code.
Vec3 Mix(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
float Mix(float a, float b, float t) { return Lerp(a, b, t); }

template <class T>
T Evaluate(const std::vector<Keyframe<T>>& keys, float t) {
    // Needs at least one key, in order of time; Sample skips empty tracks before calling.
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the span: keys of 10 at time 1 and 20 at time 3 give
        // 15 at time 2. Two keys at the same time make a jump: at that time the earlier one holds,
        // just after it the later one.
        if (t > keys[i].time) continue;
        float span = keys[i].time - keys[i - 1].time;
        float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return Mix(keys[i - 1].value, keys[i].value, u);
    }
    return keys.back().value;
}

template <class T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
    float t = 0;
    for (const auto& k : keys) t = std::max(t, k.time);
    return t;
}

template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
    // Stable, so that keys sharing a time keep the order they were added in, which decides the
    // direction of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

}  // namespace

float AnimationClip::Duration() const {
    // An empty track counts as 0, so a clip without keys lasts no time.
    return std::max({LastTime(position), LastTime(scale), LastTime(rotation), LastTime(alpha)});
}

namespace {

// The object's own canvas group, not the one the panel package fades it with.
CanvasGroup* OwnGroup(const GameObject& object) {
    for (auto* group : object.GetComponents<CanvasGroup>())
        if (!dynamic_cast<PanelFade*>(group)) return group;
    return nullptr;
}

}  // namespace

std::optional<float> AnimatedAlpha(const GameObject& object) {
    if (auto* group = OwnGroup(object)) return group->alpha;
    if (auto* graphic = object.GetComponent<Graphic>()) return graphic->color.a;
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) return sprite->color.a;
    return std::nullopt;
}

// Picks its target in the same order as AnimatedAlpha, so a captured alpha goes back to where it
// was read.
void SetAnimatedAlpha(GameObject& object, float alpha) {
    if (auto* group = OwnGroup(object)) group->alpha = alpha;
    else if (auto* graphic = object.GetComponent<Graphic>()) graphic->color.a = alpha;
    else if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
}

void SimpleAnimation::AddClip(AnimationClip clip) {
    SortKeys(clip.position);
    SortKeys(clip.scale);
    SortKeys(clip.rotation);
    SortKeys(clip.alpha);
    std::string name = clip.name;
    clips_[name] = std::move(clip);
}

bool SimpleAnimation::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        log::Error("SimpleAnimation on '" + gameObject().name() + "' has no clip '" + name + "'");
        return false;
    }
    // A running clip is undone first, or its half-way pose would be captured as the resting one.
    // This must come before current_ changes, since Restore reads it. A clip that ended by itself
    // is not undone: its last pose becomes the new resting pose.
    if (playing_) Restore(rest_);
    rest_ = Capture();
    current_ = name;
    time_ = 0;
    playing_ = true;
    // Shows the first pose at once instead of waiting for the next Update.
    Sample(it->second, 0);
    return true;
}

void SimpleAnimation::Stop() {
    // A clip that has ended by itself is no longer playing, so its last pose stays.
    if (!playing_) return;
    playing_ = false;
    Restore(rest_);
}

void SimpleAnimation::OnEnable() {
    if (!playOnEnable.empty() && HasClip(playOnEnable)) Play(playOnEnable);
}

void SimpleAnimation::OnDisable() { Stop(); }

void SimpleAnimation::Update() {
    if (!playing_) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        playing_ = false;
        return;
    }
    const AnimationClip& clip = it->second;
    float duration = clip.Duration();
    time_ += static_cast<float>(engine().Time().deltaTime) * speed;
    if (time_ >= duration) {
        // The remainder carries the overshoot into the next round: 2.3 in a clip of 2 goes on at
        // 0.3. A looping clip of no length ends like a single one, as fmod by 0 would give NaN.
        if (clip.loop && duration > 0) {
            time_ = std::fmod(time_, duration);
        } else {
            Sample(clip, duration);
            playing_ = false;  // keeps the last pose
            return;
        }
    }
    Sample(clip, time_);
}

SimpleAnimation::Pose SimpleAnimation::Capture() const {
    const Transform& t = transform();
    Pose pose;
    // Reads x and y from the same property that Sample writes for this kind of transform.
    pose.position = t.IsRect() ? Vec3{t.anchoredPosition().x, t.anchoredPosition().y, t.localPosition().z} : t.localPosition();
    pose.scale = t.localScale();
    pose.rotation = t.localRotation();
    pose.alpha = AnimatedAlpha(gameObject());
    return pose;
}

void SimpleAnimation::Restore(const Pose& pose) {
    const AnimationClip* clip = nullptr;
    // If no clip is found under current_, all captured values go back.
    if (auto it = clips_.find(current_); it != clips_.end()) clip = &it->second;
    Transform& t = transform();
    // Only what the clip animates goes back; the rest may have been changed by others meanwhile.
    if (!clip || !clip->position.empty()) {
        if (t.IsRect()) t.SetAnchoredPosition(pose.position.xy());
        else t.SetLocalPosition(pose.position);
    }
    if (!clip || !clip->scale.empty()) t.SetLocalScale(pose.scale);
    if (!clip || !clip->rotation.empty()) t.SetLocalRotation(pose.rotation);
    if (pose.alpha && (!clip || !clip->alpha.empty())) SetAnimatedAlpha(gameObject(), *pose.alpha);
}

void SimpleAnimation::Sample(const AnimationClip& clip, float t) {
    Transform& tr = transform();
    if (!clip.position.empty()) {
        Vec3 p = Evaluate(clip.position, t);
        if (tr.IsRect()) {
            tr.SetAnchoredPosition(p.xy());
            // The local x and y are read again after the anchored position is set; values read
            // earlier would undo that move when z is written.
            tr.SetLocalPosition({tr.localPosition().x, tr.localPosition().y, p.z});
        } else {
            tr.SetLocalPosition(p);
        }
    }
    if (!clip.scale.empty()) tr.SetLocalScale(Evaluate(clip.scale, t));
    if (!clip.rotation.empty()) tr.SetLocalRotation(Evaluate(clip.rotation, t));
    if (!clip.alpha.empty()) SetAnimatedAlpha(gameObject(), Evaluate(clip.alpha, t));
}

}  // namespace engine::ui
