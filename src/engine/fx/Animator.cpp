#include "engine/fx/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

std::map<std::string, AnimatorState, std::less<>>& SharedStates() {
    static std::map<std::string, AnimatorState, std::less<>> shared;
    return shared;
}

// Transitions last 200 ms, feedback (a pulse, a shake) 250 ms; nothing longer than 400 ms.
AnimatorState FadeIn() {
    return {0.2f, [](float t) {
                AnimatorPose p;
                p.alpha = ease::OutCubic(t);
                return p;
            }};
}

AnimatorState Pop() {
    return {0.2f, [](float t) {
                AnimatorPose p;
                p.scale = 0.9f + 0.1f * ease::OutCubic(t);
                return p;
            }};
}

}  // namespace

AnimatorState Animator::Pulse() {
    return {0.25f, [](float t) {
                AnimatorPose p;
                p.scale = 1 + 0.08f * std::sin(std::numbers::pi_v<float> * ease::OutCubic(t));
                return p;
            }};
}

AnimatorState Animator::Shake() {
    return {0.25f, [](float t) {
                AnimatorPose p;
                p.offset.x = 8 * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * 3 * t);
                return p;
            }};
}

Animator::Animator() {
    states_.emplace("Pulse", Pulse());
    states_.emplace("Shake", Shake());
    states_.emplace("FadeIn", FadeIn());
    states_.emplace("Pop", Pop());
}

void Animator::AddState(std::string name, AnimatorState state) {
    // Assigning into the existing node keeps state_ valid if that state is playing.
    states_[std::move(name)] = std::move(state);
}

void Animator::AddSharedState(std::string name, AnimatorState state) {
    // As above: a playing shared state stays valid when it is replaced.
    SharedStates()[std::move(name)] = std::move(state);
}

const Animator::StateMap::value_type* Animator::FindState(std::string_view name) const {
    if (auto it = states_.find(name); it != states_.end()) return &*it;
    if (auto it = SharedStates().find(name); it != SharedStates().end()) return &*it;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) != nullptr; }

void Animator::Awake() {
    // A builder may have started a state before the tree woke up.
    if (!IsPlaying()) CaptureRest();
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnDisable() { Stop(); }

void Animator::CaptureRest() {
    restScale_ = transform()->localScale;
    restPosition_ = transform()->anchoredPosition;
    if (auto* group = GetComponent<CanvasGroup>()) restAlpha_ = group->alpha();
    scaleTouched_ = positionTouched_ = alphaTouched_ = false;
}

void Animator::Play(std::string_view name) {
    const StateMap::value_type* found = FindState(name);
    if (!found) {
        if (warned_.insert(std::string(name)).second) {
            Log::Warning("Animator on '" + gameObject()->name() + "' has no state '" + std::string(name) + "'");
        }
        return;
    }
    if (!isActiveAndEnabled()) return;
    if (!IsPlaying()) CaptureRest();
    current_ = found->first;
    state_ = &found->second;
    elapsed_ = 0;
    // The frame that starts a state shows its first pose; time runs from the next frame.
    startFrame_ = Time::frameCount;
    if (state_->duration <= 0 || !state_->evaluate) {
        Stop();
        return;
    }
    Apply(state_->evaluate(0));
    Redraw::Request();
}

void Animator::Rebind() {
    Stop();
    CaptureRest();
}

void Animator::Update() {
    if (!IsPlaying()) return;
    if (Time::frameCount != startFrame_) elapsed_ += Time::deltaTime;
    const float t = std::min(1.0f, elapsed_ / state_->duration);
    if (t >= 1) {
        Stop();
        return;
    }
    Apply(state_->evaluate(t));
    // Frozen (time scale 0), the pose stands still and needs no new frame.
    if (Time::deltaTime > 0) Redraw::Request();
}

void Animator::Apply(const AnimatorPose& pose) {
    Transform& t = *transform();
    if (pose.scale != 1 || scaleTouched_) {
        // Scales are changed by a factor (a button's press): keep that factor.
        if (scaleTouched_ && t.localScale != lastScale_ && lastScaleFactor_ != 0) {
            restScale_ = {t.localScale.x / lastScaleFactor_, t.localScale.y / lastScaleFactor_};
        }
        lastScale_ = restScale_ * pose.scale;
        lastScaleFactor_ = pose.scale;
        t.SetLocalScale(lastScale_);
        scaleTouched_ = true;
    }
    if (pose.offset != Vec2{0, 0} || positionTouched_) {
        // Positions are set outright (a layout, a controller placing a card): the new one is the rest.
        if (positionTouched_ && t.anchoredPosition != lastPosition_) restPosition_ = t.anchoredPosition;
        lastPosition_ = restPosition_ + pose.offset;
        t.SetAnchoredPosition(lastPosition_);
        positionTouched_ = true;
    }
    if (pose.alpha != 1 || alphaTouched_) {
        if (auto* group = GetComponent<CanvasGroup>()) {
            group->SetAlpha(restAlpha_ * pose.alpha);
            alphaTouched_ = true;
        }
    }
}

void Animator::Stop() {
    if (!IsPlaying()) return;
    // The rest pose, through the same path, so that another's change made meanwhile stays.
    AnimatorPose rest;
    Apply(rest);
    current_.clear();
    state_ = nullptr;
    scaleTouched_ = positionTouched_ = alphaTouched_ = false;
    Redraw::Request();
}

}  // namespace engine
