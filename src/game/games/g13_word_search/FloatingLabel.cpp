/*
 * Recomputes position and alpha from the stored start values and the elapsed time, so steps don't
 * accumulate: at 0.5 s the label has moved 37.5 units and has half its alpha.
 */
#include "game/games/g13_word_search/FloatingLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game::wordsearch {

void FloatingLabel::Update() {
    elapsed += engine::Time::unscaledDeltaTime;
    const float t = std::min(1.0f, elapsed / 1.0f);
    transform()->SetAnchoredPosition({from.x, from.y - 75 * t});
    text->SetColor(colour.WithAlpha(colour.a * (1 - t)));
    if (t >= 1) engine::GameObject::Destroy(gameObject());
}

}  // namespace game::wordsearch
