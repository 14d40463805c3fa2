/*
 * Runs the find-the-same-picture round. The cards are made once, on first activation; BuildBoard
 * then shuffles the picture names, deals them out in order and draws one of those dealt as the
 * sample. TEXTURE1 indexes the shuffled list, so the list must not be reordered between BuildBoard
 * and the answer. A press compares the card's picture name with the sample's and passes the
 * verdict to OnAnswer.
 */
#include "game/games/g10_simpleshape/G10_SimpleShape.h"

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g10_simpleshape/SimpleShapeRules.h"

namespace game {

G10_SimpleShape::G10_SimpleShape() {
    TIME_PROGRESS_BAR = 15;
    timeLeft = TIME_PROGRESS_BAR;
    rules.penalty = {SimpleShapeRules::kPenalty, SimpleShapeRules::kPenalty, SimpleShapeRules::kPenalty};
}

float G10_SimpleShape::TimeForDifficulty(int dificultad) const { return SimpleShapeRules::ForDifficulty(dificultad).time; }

namespace {
// Gives null when the card, its "face/Imatge" child or the image is missing, so callers must
// check.
engine::Image* PictureOf(engine::GameObject* card) {
    engine::GameObject* picture = card ? card->Find("face/Imatge") : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void G10_SimpleShape::OnFirstActivation() {
    const SimpleShapeLayout layout = SimpleShapeRules::ForDifficulty(GameHelper::DIFICULTAD);
    TOTAL_SHAPES = layout.cards;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->cellSize = {layout.cell, layout.cell};
        // Columns and spacing are optional in the layout; without them the grid keeps the values
        // it already has.
        if (layout.columns) {
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = *layout.columns;
        }
        if (layout.spacing) grid->spacing = {*layout.spacing, *layout.spacing};
    }
    // Comes after the grid is set up, because createBoard takes the card size from its cell.
    createBoard();
}

void G10_SimpleShape::createBoard() {
    if (!board || !cardModel) return;
    auto* grid = board->GetComponent<engine::GridLayoutGroup>();
    const float cell = grid ? grid->cellSize.x : 100;
    for (int i = 0; i < TOTAL_SHAPES; ++i) listaCartas.push_back(cardModel(board, i, cell));
    // Placed now, not at the next drawing, so that a press in the first frame finds its card.
    if (grid) grid->ApplyLayout(board->transform()->LocalRect());
}

void G10_SimpleShape::BuildBoard() {
    GameHelper::RandomizeArray(texturasCartas);
    // Look-alikes (two fish, two shoes) never share a board.
    content::PictureSelection::SpreadGroups(texturasCartas, static_cast<int>(listaCartas.size()));
    // The number of cards that get a picture. With 16 cards and 12 names it is 12, and the last
    // four cards are cleared.
    const int shown = std::min<int>(listaCartas.size(), texturasCartas.size());
    for (int k = 0; k < static_cast<int>(listaCartas.size()); ++k) {
        ResetAnswer(listaCartas[k]);
        if (engine::Image* picture = PictureOf(listaCartas[k])) {
            picture->SetSprite(k < shown ? content::PicturePool::Load(texturasCartas[k]) : nullptr);
        }
    }
    // The draw is given the number of pictures dealt, not the size of the pool, because names
    // further down the list are on no card.
    TEXTURE1 = SimpleShapeRules::DrawSample(shown);
    if (engine::GameObject* sample = cartaShapes ? cartaShapes->GetChild(0) : nullptr) {
        if (auto* image = sample->GetComponent<engine::Image>()) {
            image->SetSprite(shown > 0 ? content::PicturePool::Load(texturasCartas[TEXTURE1]) : nullptr);
        }
    }
}

std::string G10_SimpleShape::CardPicture(int numCarta) const {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return "";
    engine::Image* picture = PictureOf(listaCartas[numCarta]);
    return picture ? picture->SpriteName() : "";
}

std::string G10_SimpleShape::SamplePicture() const {
    if (TEXTURE1 < 0 || TEXTURE1 >= static_cast<int>(texturasCartas.size())) return "";
    // CardPicture returns the sprite's own name and this returns the pool's path, so the two must
    // have the same form for any answer to be right.
    return content::PicturePool::Path(texturasCartas[TEXTURE1]);
}

void G10_SimpleShape::onClickCarta(int numCarta) {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    // Told apart by name, so two pool entries of one picture are the same answer.
    const std::string shown = CardPicture(numCarta);
    // The test for an empty name keeps a blank card from matching when there is no sample either.
    OnAnswer(numCarta, !shown.empty() && shown == SamplePicture());
}

engine::GameObject* G10_SimpleShape::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(listaCartas.size()) ? listaCartas[pos] : nullptr;
}

std::vector<const char*> G10_SimpleShape::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cartaShapes) missing.push_back("cartaShapes");
    if (!cardModel) missing.push_back("card model");
    if (!soundTouchCarta) missing.push_back("soundTouchCarta");
    // Stricter than BuildBoard, which copes with a short list by leaving cards blank.
    if (texturasCartas.size() < 30) missing.push_back("texturasCartas (30 pictures)");
    return missing;
}

std::vector<MiniGame::BotMove> G10_SimpleShape::AutoplayMoves(bool correct) {
    if (STOP_GAME) return {};
    const std::string sample = SamplePicture();
    for (int i = 0; i < static_cast<int>(listaCartas.size()); ++i) {
        auto* button = listaCartas[i]->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        // Takes the first enabled card whose match with the sample equals the request: the same
        // picture for a right answer, a different one for a wrong answer. Disabled cards are
        // passed over, so an answer already used up is not offered again.
        if ((CardPicture(i) == sample) == correct) return {{listaCartas[i]}};
    }
    return {};
}

}  // namespace game
