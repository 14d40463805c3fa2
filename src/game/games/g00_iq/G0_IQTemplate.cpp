/*
 * Builds the object tree of the picture puzzle with six answer cards and wires it to its
 * controller. The controller component goes on the root first, because the sounds, puzzle names,
 * countdown bar, cards and cover made afterwards are stored in its fields. Each card passes its
 * own number to the controller when pressed, so the order in which the cards are made is the
 * numbering the game uses.
 */
#include "game/games/g00_iq/G0_IQTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "game/games/g00_iq/G0_IQ.h"
#include "game/games/g00_iq/G0_IQPictures.h"

namespace game {

using namespace game::ui;

engine::GameObject* BuildG0_IQTemplate(engine::GameObject* parent) {
    engine::GameObject* root = Fill(parent, "G0_IQ");
    auto* game = root->AddComponent<G0_IQ>();
    root->AddComponent<engine::AudioSource>();
    game->soundTouchCarta = Sound("touch");
    game->soundAcierto = Sound("correct");
    game->soundFallo = Sound("wrong");
    game->soundNoComplete = Sound("timeout");
    game->texturasCartas = G0PuzzleNames();

    game->progress_bar = CountdownBar(root, kTop, {0, 56}, {900, 18});

    engine::RawImage* question = Card(root, "cartaBase", kCenter, {0, -120}, {820, 260});
    game->cartaBase = question->gameObject();
    engine::GameObject* picture = Node(game->cartaBase, "0", kCenter, {0, 0}, {760, 220});
    auto* pictureImage = picture->AddComponent<engine::Image>();
    pictureImage->preserveAspect = true;
    pictureImage->raycastTarget = false;

    engine::GameObject* board = Node(root, "board", kCenter, {0, 175}, {1100, 170});
    game->board = board;
    for (int i = 0; i < 6; ++i) {
        // Centres run from -450 to 450 in steps of 180, which leaves 20 between cards 160 wide.
        engine::RawImage* card = Card(board, std::to_string(i), kCenter, {-450.0f + 180.0f * i, 0}, {160, 160});
        engine::GameObject* cardObject = card->gameObject();
        auto* button = cardObject->AddComponent<engine::Button>();
        button->targetGraphic = card;
        // The number is captured by value, since the loop variable is gone by the time of a tap.
        button->AddListener([game, i] { game->OnClickCarta(i); });
        cardObject->AddComponent<engine::Animator>();
        // The face inside the coloured frame: the frame shows as a border when it turns
        // green or red.
        engine::GameObject* faceObject = Node(cardObject, "face", kCenter, {0, 0}, {148, 148});
        // At 148 inside a card of 160, the face leaves a border 6 wide on each side. It takes no
        // taps, so they reach the card's button.
        auto* face = faceObject->AddComponent<engine::RawImage>();
        face->SetColor(palette::card);
        face->cornerRadius = palette::cardRadius - 4;
        face->raycastTarget = false;
        engine::GameObject* answer = Node(faceObject, "picture", kCenter, {0, 0}, {132, 132});
        auto* answerImage = answer->AddComponent<engine::Image>();
        answerImage->preserveAspect = true;
        answerImage->raycastTarget = false;
        FeedbackMarks(cardObject, {-14, 14});
    }
    game->loadingLayer = LoadingLayer(root, "loadingLayer", false);
    // The cover starts hidden and stays so until it is activated.
    game->loadingLayer->SetActive(false);
    return root;
}

}  // namespace game
