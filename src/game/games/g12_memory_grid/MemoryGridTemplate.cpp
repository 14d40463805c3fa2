/*
 * Builds the memory grid's object tree and wires it to its controller. The controller comes first,
 * because the card factory and the button listeners capture it. No cards are made here: the
 * controller receives the empty board and a cardModel function that creates a card by number, and
 * each card reports a press back with that number. The cover over the board carries its own fade
 * and the component that puts it away.
 */
#include "game/games/g12_memory_grid/MemoryGridTemplate.h"

#include <cmath>

#include "engine/fx/Animator.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g12_memory_grid/MemoryGridGame.h"
#include "game/games/g12_memory_grid/PassOnce.h"

namespace game {

using namespace game::ui;

namespace {

engine::GameObject* MemoryCard(engine::GameObject* board, int i, MemoryGridGame* game) {
    engine::GameObject* card = engine::GameObject::Create("carta" + std::to_string(i), board);
    card->transform()->sizeDelta = {120, 120};
    auto* face = card->AddComponent<engine::Image>();
    face->SetColor(palette::card);
    face->cornerRadius = 14;
    face->shadowAlpha = palette::cardShadow;
    auto* button = card->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // The number is captured by value, so a card goes on reporting the one it was created with.
    button->AddListener([game, i] { game->OnCardPressed(i); });
    card->AddComponent<engine::Animator>();
    // The mark fills most of the card; a star on it says "marked" without relying on hue.
    engine::GameObject* markObject = engine::GameObject::Create("Image", card);
    // On a card of 120 the insets of 12 leave a mark of 96, and the star's insets of 22 leave it
    // 52.
    markObject->transform()->Stretch(12, 12, 12, 12);
    auto* mark = markObject->AddComponent<engine::Image>();
    mark->cornerRadius = 10;
    // Mark and star take no raycasts, which leaves presses to the card's face below them.
    mark->raycastTarget = false;
    engine::GameObject* star = engine::GameObject::Create("star", markObject);
    star->transform()->Stretch(22, 22, 22, 22);
    auto* starImage = star->AddComponent<engine::Image>();
    starImage->SetSprite(engine::Resources::LoadPicture("icon/star"));
    starImage->preserveAspect = true;
    starImage->raycastTarget = false;
    return card;
}

}  // namespace

engine::GameObject* BuildMemoryGridTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<MemoryGridGame>(parent, "G12_Memory");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");
    game->markColour = palette::accent;

    engine::GameObject* board = Node(root, "board", kCenter, {0, 40}, {1120, 600});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns with a spacing of 8 match difficulty 2. The other layouts need 3 or 6 columns,
    // and the largest has a spacing of 5.
    grid->constraintCount = 4;
    grid->spacing = {8, 8};
    game->board = board;
    game->cardModel = [game](engine::GameObject* parentBoard, int i, float) { return MemoryCard(parentBoard, i, game); };

    // Shares the board's centre and is larger than every layout. The widest has 6 columns of 120
    // and 5 gaps of 5, so 745 by 495; the tallest is 504 square.
    engine::Image* cover = Box(root, "pauseLayer", palette::primarySoft.WithAlpha(0.94f), palette::cardRadius, kCenter,
                               {0, 40}, {800, 560});
    engine::GameObject* coverObject = cover->gameObject();
    coverObject->AddComponent<engine::CanvasGroup>();
    auto* animator = coverObject->AddComponent<engine::Animator>();
    animator->AddState("Pass", engine::AnimatorState{
                                   .duration = 1.6f,
                                   .evaluate =
                                       [](float t) {
                                           // Closed (opaque) from 0.55 to 0.65 of the pass, which is 0.9–1.05 s.
                                           float alpha = t < 0.55f ? t / 0.55f : t < 0.65f ? 1.0f : (1 - t) / 0.35f;
                                           // Both fades meet the closed part at 1, so the cover
                                           // never jumps. Halfway through each, at t = 0.275 and
                                           // at t = 0.825 (0.175 / 0.35), alpha is 0.5.
                                           return engine::AnimatorPose{.scale = 1, .offset = {0, 0}, .alpha = alpha};
                                       },
                               });
    animator->defaultState = "Pass";
    coverObject->AddComponent<PassOnce>();
    // Starts switched off, the same state PassOnce returns it to after a pass.
    coverObject->SetActive(false);
    game->hidingCover = coverObject;

    game->phaseLabel = Label(root, "txtPhase", "", palette::type::heading, palette::text, engine::TextAlign::MiddleCenter, kTop,
                             {0, 86}, {600, 44}, engine::FontWeight::Bold);
    game->phaseLabel->raycastTarget = false;

    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
