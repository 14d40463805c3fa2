#pragma once
// The leaderboard screen, shown over the main menu: a scrim and a large card with the two
// mode buttons ("card/btnTipoRanking0", "card/btnTipoRanking1", labels in their "Text"),
// the difficulty badge, the local/online switch, the two score lists and a close button.
// Its controller is LeaderboardScreen, on the layer's root; it refreshes each time the layer is
// shown.
#include <functional>

#include "engine/core/GameObject.h"

namespace game {

// The layer under parent, active (hide it until it is wanted). The close button hides it
// and then calls onClose.
engine::GameObject* BuildLeaderboardLayer(engine::GameObject* parent, std::function<void()> onClose);

}  // namespace game
