/*
 * Deals pictures onto a fixed set of cards, draws two of them as targets and judges a press by
 * picture name. OnFirstActivation reads the difficulty and makes the cards once; BuildBoard then
 * deals new pictures onto those same cards, so the cards must exist first. TEXTURE1 and TEXTURE2
 * are indexes into texturasCartas as the last deal left it, so reordering that list between deals
 * would change which cards count as right. Update only turns the pictures and has no effect on the
 * verdict.
 */
#include "game/games/g01_2shapes/G1_2Shapes.h"

#include <cmath>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g01_2shapes/TwoShapesRules.h"

namespace game {
namespace {
constexpr engine::Color kInk{0, 0, 0, 1};
}

G1_2Shapes::G1_2Shapes() {
    TIME_PROGRESS_BAR = TwoShapesRules::kTime;
    timeLeft = TIME_PROGRESS_BAR;
    rules.penalty = {TwoShapesRules::kPenalty, TwoShapesRules::kPenalty, TwoShapesRules::kPenalty};
    // Matches the two targets BuildBoard draws.
    rules.answersToSolve = 2;
    pacing.countFirst = false;
    feedback.rebindOnRight = false;
    feedback.rebindOnWrong = false;
}

// Every difficulty gets the same time, the one the constructor already set.
float G1_2Shapes::TimeForDifficulty(int) const { return TwoShapesRules::kTime; }

void G1_2Shapes::OnFirstActivation() {
    const TwoShapesLayout layout = TwoShapesRules::ForDifficulty(GameHelper::DIFICULTAD);
    TOTAL_SHAPES = layout.cards;
    APPLY_ROTATION = layout.rotation;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        // A layout without a cell size leaves the grid's own size in place.
        if (layout.cell) grid->cellSize = {*layout.cell, *layout.cell};
    }
    // Comes last, because it reads the card count and the cell size set above.
    createBoard();
}

void G1_2Shapes::createBoard() {
    if (!board || !cardModel) return;
    auto* grid = board->GetComponent<engine::GridLayoutGroup>();
    const float cell = grid ? grid->cellSize.x : 100;
    // A card's number must equal its index in listaCartas, since its button hands that number back
    // to onClickCarta. The loop appends, so a second call would add cards whose numbers no longer
    // match.
    for (int i = 0; i < TOTAL_SHAPES; ++i) listaCartas.push_back(cardModel(board, i, cell));
    // Placed now, not at the next drawing, so that a press in the first frame finds its card.
    if (grid) grid->ApplyLayout(board->transform()->LocalRect());
}

engine::Image* G1_2Shapes::PictureOf(int numCarta) const {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return nullptr;
    engine::GameObject* picture = listaCartas[numCarta]->Find("face/Imatge");
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

void G1_2Shapes::BuildBoard() {
    const TwoShapesLayout layout = TwoShapesRules::ForDifficulty(GameHelper::DIFICULTAD);
    // Shuffles the list itself: card i then shows entry i, and the targets are indexes into the
    // same order.
    GameHelper::RandomizeArray(texturasCartas);
    // Look-alikes never share a board: as silhouettes two fish would be one answer.
    content::PictureSelection::SpreadGroups(texturasCartas, static_cast<int>(listaCartas.size()));
    // With fewer pictures than cards the last cards stay blank, and the targets are drawn from the
    // number shown: 8 cards and 6 pictures leave cards 6 and 7 empty.
    const int shown = std::min<int>(listaCartas.size(), texturasCartas.size());
    for (int i = 0; i < static_cast<int>(listaCartas.size()); ++i) {
        ResetAnswer(listaCartas[i]);
        engine::Image* picture = PictureOf(i);
        if (!picture) continue;
        picture->SetSprite(i < shown ? content::PicturePool::Load(texturasCartas[i]) : nullptr);
        // Only a starting angle; Update turns the picture on from here.
        if (APPLY_ROTATION) picture->transform()->SetRotation(TwoShapesRules::DrawAngle());
        picture->SetColor(layout.boardSilhouettes ? kInk : engine::Color::White());
    }
    std::tie(TEXTURE1, TEXTURE2) = TwoShapesRules::DrawTargets(shown);
    // With no picture shown the target indexes would point into an empty list, so the target card
    // is left alone.
    for (int child = 0; child < 2 && cartaShapes && shown > 0; ++child) {
        engine::GameObject* target = cartaShapes->GetChild(child);
        auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        image->SetSprite(content::PicturePool::Load(texturasCartas[child == 0 ? TEXTURE1 : TEXTURE2]));
        image->SetColor(layout.targetSilhouettes ? kInk : engine::Color::White());
    }
}

void G1_2Shapes::Update() {
    MiniGame::Update();
    // The cards stand still once the game stops, and at difficulties without rotation.
    if (STOP_GAME || !APPLY_ROTATION) return;
    const float dt = engine::Time::deltaTime;
    if (dt <= 0) return;
    for (int i = 0; i < static_cast<int>(listaCartas.size()); ++i) {
        if (engine::Image* picture = PictureOf(i)) {
            const float angle = picture->transform()->localRotation + TwoShapesRules::Turn(i, dt);
            // Adding 360 first keeps the angle from going negative on a backward turn: 2 - 5 = -3
            // becomes 357, while 358 + 5 = 363 becomes 3.
            picture->transform()->SetRotation(std::fmod(angle + 360.0f, 360.0f));
        }
    }
}

std::string G1_2Shapes::CardPicture(int numCarta) const {
    engine::Image* picture = PictureOf(numCarta);
    return picture ? picture->SpriteName() : "";
}

// Compares names, not looks, so silhouettes and rotation play no part. It relies on a sprite's
// name being its pool path. An empty name is refused, which makes a blank card a wrong answer.
bool G1_2Shapes::IsTarget(const std::string& picture) const {
    const int n = static_cast<int>(texturasCartas.size());
    if (picture.empty() || TEXTURE1 >= n || TEXTURE2 >= n) return false;
    return picture == content::PicturePool::Path(texturasCartas[TEXTURE1]) ||
           picture == content::PicturePool::Path(texturasCartas[TEXTURE2]);
}

void G1_2Shapes::onClickCarta(int numCarta) {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    OnAnswer(numCarta, IsTarget(CardPicture(numCarta)));
}

engine::GameObject* G1_2Shapes::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(listaCartas.size()) ? listaCartas[pos] : nullptr;
}

std::vector<const char*> G1_2Shapes::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cartaShapes || cartaShapes->childCount() < 2) missing.push_back("cartaShapes (two target pictures)");
    if (!cardModel) missing.push_back("card model");
    if (!soundTouchCarta) missing.push_back("soundTouchCarta");
    if (texturasCartas.size() < 16) missing.push_back("texturasCartas (16 pictures)");
    return missing;
}

// Picks the first enabled card whose verdict equals the one asked for. Pressed cards are disabled
// and skipped, so a second call for a right move finds the other target. No move is returned when
// the game has stopped or no card qualifies.
std::vector<MiniGame::BotMove> G1_2Shapes::AutoplayMoves(bool correct) {
    if (STOP_GAME) return {};
    for (int i = 0; i < static_cast<int>(listaCartas.size()); ++i) {
        auto* button = listaCartas[i]->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        if (IsTarget(CardPicture(i)) == correct) return {{listaCartas[i]}};
    }
    return {};
}

}  // namespace game
