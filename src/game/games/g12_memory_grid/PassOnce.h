#pragma once
// The hiding cover's one pass: it closes over the board in the first second (while the
// marks go out under it) and opens again in the next 0.6 s. It then puts itself away, so
// the game only has to start it.
#include "engine/core/Component.h"

namespace game {

class PassOnce : public engine::Component {
protected:
    void Update() override;
};

}  // namespace game
