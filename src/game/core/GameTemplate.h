#pragma once
// What every game template has, built once here: the root filling the game zone with its
// controller, audio source, the three sounds and the countdown bar; the game's cover over
// everything at the end; and answer cards with their feedback parts.
//
//   auto* game = BeginGameTemplate<PictureSequencesGame>(parent, "G0_IQ");
//   ... the board ...
//   FinishGameTemplate(*game);
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/MiniGame.h"
#include "game/core/UiKit.h"

namespace game {

// The audio source, the three contract sounds, and the countdown bar at the top.
void AddCommonParts(MiniGame& game);

template <class T>
T* BeginGameTemplate(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* root = ui::Fill(parent, name);
    T* game = root->template AddComponent<T>();
    AddCommonParts(*game);
    return game;
}

// The cover shown while a repetition is prepared: the last child, so it covers the board.
void FinishGameTemplate(MiniGame& game);

// An answer card: a white frame, a face inside it for the game's picture or label, a
// button that calls onPress and the animator of the feedback states (AnswerFeedback draws
// the outline and badge over it).
struct AnswerCardParts {
    engine::GameObject* card = nullptr;
    engine::GameObject* face = nullptr;
};
AnswerCardParts AnswerCard(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, std::function<void()> onPress);

// The picture a card game's card shows: an image of this name on the card's face, which
// the game's card model adds.
inline constexpr const char* kCardPicture = "Imatge";
// The picture on an answer card's face, nullptr when it has none.
engine::Image* CardPictureOf(engine::GameObject* card);

// Places the children of a board with a layout group at once, instead of at the next
// walk of the canvas: a board filled at first activation then answers taps at the places
// where its cards will be drawn, even before the first frame is drawn.
void LayOutNow(engine::GameObject* board);

}  // namespace game
