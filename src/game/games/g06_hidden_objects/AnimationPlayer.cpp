/*
 * Plays one clip at a time: Play picks it and sets its first pose, Update advances it by the
 * frame's time, and pose() gives the drawing code the result. Both request a redraw, because a
 * pose changes nothing on screen by itself.
 */
#include "game/games/g06_hidden_objects/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"

namespace game {

// A name already in use has its clip replaced in place. The map keeps its entries where they are,
// so playing_ stays valid when other clips are added.
void AnimationPlayer::AddClip(std::string name, AnimationClip clip) { clips_[std::move(name)] = std::move(clip); }


float AnimationPlayer::Length(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.length;
}

// Replaces a running clip at once, but an unknown name leaves the running one untouched.
bool AnimationPlayer::Play(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        engine::Log::Warning("HOGAnimationPlayer " + gameObject()->name() + ": no clip \"" + std::string(name) + "\"");
        return false;
    }
    playing_ = &it->second;
    current_ = it->first;
    elapsed_ = 0;
    pose_ = playing_->pose ? playing_->pose(0) : AnimationPose{};
    engine::Redraw::Request();
    return true;
}

void AnimationPlayer::Update() {
    if (!playing_) return;
    elapsed_ += engine::Time::deltaTime;
    // A length of zero or less counts as finished, which also avoids dividing by zero.
    const float t = playing_->length > 0 ? std::clamp(elapsed_ / playing_->length, 0.0f, 1.0f) : 1.0f;
    pose_ = playing_->pose ? playing_->pose(t) : AnimationPose{};
    // The rest pose replaces the clip's last one in this same update, so an object faded out by
    // "Find" is opaque again unless it has been removed.
    if (t >= 1) {
        playing_ = nullptr;
        current_.clear();
        pose_ = {};
    }
    engine::Redraw::Request();
}

void AnimationPlayer::AddStandardClips() {
    constexpr float kPi = std::numbers::pi_v<float>;
    // Pop in: from nothing past full size and back, ease-out.
    AddClip("Intro", {0.3f, [](float t) {
                          // The sine peaks at t = 0.7 with scale 1.12, then a straight line falls
                          // to 1; at t = 0.85 it gives 1.06.
                          const float s = t < 0.7f ? 1.12f * std::sin(t / 0.7f * kPi * 0.5f)
                                                   : 1.12f - 0.12f * (t - 0.7f) / 0.3f;
                          return AnimationPose{s, 1};
                      }});
    // Hint: two quick swells that a searching eye catches.
    AddClip("Hint", {0.8f, [](float t) { return AnimationPose{1 + 0.35f * std::fabs(std::sin(t * 2 * kPi)), 1}; }});
    // Found: swells and fades out.
    AddClip("Find", {0.35f, [](float t) { return AnimationPose{1 + 0.6f * t, 1 - t}; }});
    // Icon removal: shrinks away.
    AddClip("Icon", {0.1f, [](float t) { return AnimationPose{1 - t, 1 - 0.5f * t}; }});
}

}  // namespace game
