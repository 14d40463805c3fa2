#pragma once
// The bot of --autoplay: it plays through the real input path, tapping what a player
// would tap — the help layer's play button, the answers each mini-game exposes (right
// with the given probability), the dialogs — and prints one RESULT line at the end of a
// scored mode.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace app {

class Autoplay : public engine::Component {
public:
    float accuracy = 1.0f;
    void Seed(uint64_t seed) { rng_.Seed(seed ^ 0xB07B07ULL); }

protected:
    void Update() override;

private:
    bool TapIfReachable(engine::GameObject* target);
    bool HandleCards();
    bool HandleTestGame();
    bool HandleMiniGame();
    void Think(float minSeconds, float maxSeconds);
    void Finish(const std::string& line);

    engine::Pcg32 rng_;
    float waitLeft_ = 0.5f;
    bool gameWasReady_ = false;
    bool finished_ = false;
};

}  // namespace app
