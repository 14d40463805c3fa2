#pragma once
// Named short animations of one object: a state is a duration and a pose for each moment
// t in [0, 1] (a scale factor, an offset from the rest position, an opacity factor applied
// through the object's canvas group when it has one). Time is scaled game time, so a help
// layer at time scale 0 freezes them. Built in: "Pulse", "Shake", "FadeIn" and "Pop". An
// animator may add or replace states of its own; states under the names a game plays
// everywhere (its answer feedback, say) are registered once for every animator with
// AddSharedState.
//
// The rest pose (scale, anchored position, group opacity) is taken when the animator
// starts, when Rebind is called, and when a state starts while none plays, so that an
// object moved or laid out since keeps its new place. A finished, rebound or disabled
// animation leaves the object exactly at rest. An animation writes only what its state
// moves, and keeps a change made by someone else meanwhile: a scale changed by a factor (a
// button's press) keeps that factor, a position set anew (a layout) becomes the rest.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct AnimatorPose {
    float scale = 1;
    Vec2 offset{0, 0};
    float alpha = 1;
};

struct AnimatorState {
    float duration = 0.25f;  // seconds of scaled game time
    std::function<AnimatorPose(float t)> evaluate;
};

class Animator : public Component {
public:
    Animator();

    void AddState(std::string name, AnimatorState state);
    // A state every animator, made before or after, plays under that name unless it has a
    // state of its own by the name. Main thread; meant for set-up.
    static void AddSharedState(std::string name, AnimatorState state);
    bool HasState(std::string_view name) const;
    // The built-in states, for registering under other names: a scale pulse of 8 % and a
    // shake of three swings of 8 units dying away, 250 ms each.
    static AnimatorState Pulse();
    static AnimatorState Shake();
    // Starts the state from its beginning (a state already playing is cut short). An unknown
    // name logs one warning and changes nothing.
    void Play(std::string_view state);
    // Stops and returns to the rest pose.
    void Rebind();
    bool IsPlaying() const { return !current_.empty(); }
    const std::string& CurrentState() const { return current_; }  // empty while idle

    // Played each time the object becomes active (a layer that animates in); empty: none.
    std::string defaultState;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using StateMap = std::map<std::string, AnimatorState, std::less<>>;
    // Its own state by that name, else the shared one; nullptr when neither exists.
    const StateMap::value_type* FindState(std::string_view name) const;
    void CaptureRest();
    void Apply(const AnimatorPose& pose);
    void Stop();

    StateMap states_;
    std::string current_;
    const AnimatorState* state_ = nullptr;
    float elapsed_ = 0;
    long startFrame_ = -1;

    Vec2 restScale_{1, 1}, restPosition_{0, 0};
    float restAlpha_ = 1;
    // What this animation last wrote, to tell its own writes from someone else's.
    bool scaleTouched_ = false, positionTouched_ = false, alphaTouched_ = false;
    Vec2 lastScale_, lastPosition_;
    float lastScaleFactor_ = 1;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
