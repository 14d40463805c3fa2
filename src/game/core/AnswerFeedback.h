#pragma once
// The one answer feedback of every game. On the card, cell or tube a player chose: an
// outline round it and a badge at its corner, a check on the right colour or a cross on the
// wrong one (never colour alone), while the answer's animator pulses or shakes. Where a tap
// on a field found nothing: a ring at that spot, which fades. Whatever it shows stays at
// least kHold seconds of game time before a cover may hide it (the mini-game base waits).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class AnswerFeedback : public engine::Component {
public:
    enum class Kind { Right, Wrong, Miss };
    static constexpr float kHold = 0.5f;
    // A miss's ring: its size, and how long it shows before it has faded out.
    static constexpr float kMissRing = 84;
    static constexpr float kMissFade = 0.8f;

    // Shows kind on the answer (Right or Wrong), over what it already shows; returns it.
    static AnswerFeedback* Show(engine::GameObject* answer, Kind kind);
    // A miss at a canvas point, marked on layer (an object over the field).
    static AnswerFeedback* ShowMiss(engine::GameObject* layer, engine::Vec2 canvasPoint);
    // Back to the plain look: the answer shows no feedback.
    static void Clear(engine::GameObject* answer);
    // What the answer shows now; nothing when it shows no feedback.
    static std::optional<Kind> ShownOn(const engine::GameObject* answer);
    // The feedback shown now under root, the misses' rings among them.
    static std::vector<AnswerFeedback*> ShownUnder(engine::GameObject* root);
    // Game time of the last feedback shown anywhere: a cover waits kHold from it.
    static double LastShownAt() { return lastShownAt_; }
    static float HoldLeft();

    Kind kind() const { return kind_; }

protected:
    void Update() override;

private:
    void Set(Kind kind);
    Kind kind_ = Kind::Right;
    double shownAt_ = 0;
    static inline double lastShownAt_ = -1e9;
};

}  // namespace game
