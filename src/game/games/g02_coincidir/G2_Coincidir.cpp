/*
 * Runs the matching game on two zones of cards. The first activation makes the cards for the
 * difficulty, hidden; each board then shuffles the picture names, deals a different stretch of
 * them to each zone and copies one picture of zone A onto a card of zone B. A press is judged by
 * the name of the picture the card shows, compared with TEXTURE_NAME. Both zones share one
 * numbering of answers, in which zone B starts at kMaxCards.
 */
#include "game/games/g02_coincidir/G2_Coincidir.h"

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g02_coincidir/MatchingRules.h"

namespace game {

G2_Coincidir::G2_Coincidir() {
    TIME_PROGRESS_BAR = MatchingRules::kTime;
    timeLeft = TIME_PROGRESS_BAR;
    // Indexed by difficulty from 1: 5, 10 and 10 seconds.
    rules.penalty = {MatchingRules::PenaltyFor(1), MatchingRules::PenaltyFor(2), MatchingRules::PenaltyFor(3)};
    pacing.countFirst = false;
    feedback.rebindOnRight = false;
    feedback.rebindOnWrong = false;
    feedback.tintOnRight = false;
    feedback.wrongTint = engine::Color{1, 0, 0, 100.0f / 255.0f};
}

float G2_Coincidir::TimeForDifficulty(int) const { return MatchingRules::kTime; }

void G2_Coincidir::OnFirstActivation() {
    const MatchingLayout layout = MatchingRules::ForDifficulty(GameHelper::DIFICULTAD);
    NUM_ELEMENTOS = layout.cards;
    APPLY_ROTATION = true;
    for (engine::Transform* zona : {zonaA, zonaB}) {
        // A zone skipped here keeps an empty card list, which makes BuildBoard return before it
        // touches either zone.
        if (!zona || !cardModel) continue;
        if (auto* grid = zona->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
            // Without a column count the grid keeps the template's 3 columns, so the 12 cards of
            // the hardest level stand in 4 rows.
            if (layout.columns) {
                grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
                grid->constraintCount = *layout.columns;
            }
            grid->cellSize = {layout.cell, layout.cell};
            // Only spacingX is tested, so a layout must set both spacings or neither.
            if (layout.spacingX) grid->spacing = {*layout.spacingX, *layout.spacingY};
        }
        auto& cards = zona == zonaA ? cardsA_ : cardsB_;
        for (int k = 0; k < NUM_ELEMENTOS; ++k) {
            engine::GameObject* card = cardModel(zona->gameObject(), k, layout.cell, zona == zonaB);
            // Cards stay hidden until BuildBoard has given them a picture.
            card->SetActive(false);
            cards.push_back(card);
        }
    }
}

// Gives nullptr for a zone that is neither of the two and for a number outside the cards made, so
// callers can pass unchecked numbers.
engine::GameObject* G2_Coincidir::CardOf(engine::Transform* zona, int numCarta) const {
    const auto& cards = zona == zonaA ? cardsA_ : cardsB_;
    return (zona == zonaA || zona == zonaB) && numCarta >= 0 && numCarta < static_cast<int>(cards.size()) ? cards[numCarta] : nullptr;
}

engine::Image* G2_Coincidir::PictureOf(engine::Transform* zona, int numCarta) const {
    engine::GameObject* card = CardOf(zona, numCarta);
    engine::GameObject* picture = card ? card->Find("face/Imatge") : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

std::string G2_Coincidir::CardPicture(engine::Transform* zona, int numCarta) const {
    engine::Image* picture = PictureOf(zona, numCarta);
    return picture ? picture->SpriteName() : "";
}

// Deals names 0..N-1 to zone A and N..2N-1 to zone B, N being NUM_ELEMENTOS, then overwrites one
// card of zone B. The shuffle has to come first, since names are dealt by position.
void G2_Coincidir::BuildBoard() {
    GameHelper::RandomizeArray(texturasCartas);
    // The only picture seen twice must be the common one: no look-alikes across the zones.
    content::PictureSelection::SpreadGroups(texturasCartas, 2 * NUM_ELEMENTOS);
    const int n = std::min<int>(NUM_ELEMENTOS, std::min(cardsA_.size(), cardsB_.size()));
    if (static_cast<int>(texturasCartas.size()) < 2 * n || n == 0) return;
    for (int i = 0; i < n; ++i) {
        for (engine::Transform* zona : {zonaA, zonaB}) {
            engine::GameObject* card = CardOf(zona, i);
            ResetAnswer(card);
            card->SetActive(true);
            engine::Image* picture = PictureOf(zona, i);
            if (!picture) continue;
            // With 6 cards per zone, card 2 shows name 2 in zone A and name 8 in zone B.
            picture->SetSprite(content::PicturePool::Load(texturasCartas[zona == zonaA ? i : i + NUM_ELEMENTOS]));
            if (APPLY_ROTATION) picture->transform()->SetRotation(MatchingRules::DrawAngle());
            picture->transform()->SetLocalScale(MatchingRules::DrawScale(rangeScale.x, rangeScale.y));
            picture->SetColor(engine::Color::White());
        }
    }
    // Placed now, not at the next drawing, so that a press in the first frame finds its card.
    for (engine::Transform* zona : {zonaA, zonaB}) {
        if (auto* grid = zona->gameObject()->GetComponent<engine::GridLayoutGroup>()) grid->ApplyLayout(zona->LocalRect());
    }
    // If a is 2 and p is 4 with 6 cards per zone, zone B's card 4 drops name 10 and shows name 2.
    // Only the sprite changes: the card keeps the angle and scale drawn for it above, so the two
    // copies are turned and scaled independently.
    const MatchingPair pair = MatchingRules::DrawPair(n);
    commonCards = {pair.a, pair.p};
    if (engine::Image* picture = PictureOf(zonaB, pair.p)) picture->SetSprite(content::PicturePool::Load(texturasCartas[pair.a]));
    // Presses compare this with SpriteName(), so Path must give a name in the same form as the one
    // a loaded sprite reports.
    TEXTURE_NAME = content::PicturePool::Path(texturasCartas[pair.a]);
}

void G2_Coincidir::onClickCartaZonaA(int numCarta) { onClickCarta(numCarta, zonaA); }
void G2_Coincidir::onClickCartaZonaB(int numCarta) { onClickCarta(numCarta, zonaB); }

void G2_Coincidir::onClickCarta(int numCarta, engine::Transform* zona) {
    if (!CardOf(zona, numCarta)) return;
    const std::string shown = CardPicture(zona, numCarta);
    // The emptiness test keeps a card without a picture from matching while TEXTURE_NAME is still
    // empty.
    OnAnswer(Position(zona, numCarta), !shown.empty() && shown == TEXTURE_NAME);
}

void G2_Coincidir::CloseInit() { StartCoroutine(init(0)); }

// Reverses Position: 2 is card 2 of zone A and 14 is card 2 of zone B. The offset is 12 at every
// difficulty, so with 6 cards per zone the numbers 6..11 belong to no card and give nullptr.
engine::GameObject* G2_Coincidir::AnswerObject(int pos) {
    return pos < kMaxCards ? CardOf(zonaA, pos) : CardOf(zonaB, pos - kMaxCards);
}

// Feedback applies to the picture inside the card rather than to the card; the numbering is that
// of AnswerObject.
engine::Graphic* G2_Coincidir::FeedbackTarget(int pos) {
    return pos < kMaxCards ? PictureOf(zonaA, pos) : PictureOf(zonaB, pos - kMaxCards);
}

std::vector<const char*> G2_Coincidir::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!zonaA) missing.push_back("zonaA");
    if (!zonaB) missing.push_back("zonaB");
    if (!cardModel) missing.push_back("card model");
    if (!soundTouchCarta) missing.push_back("soundTouchCarta");
    // Asks for the 24 names of the largest board whatever the current difficulty.
    if (texturasCartas.size() < 2 * kMaxCards) missing.push_back("texturasCartas (24 pictures)");
    return missing;
}

// Offers the first card, zone A before zone B, that is visible, can be pressed and whose rightness
// equals the one asked for. Cards already disabled by a wrong answer are passed over; the list is
// empty once the game has stopped or no card fits.
std::vector<MiniGame::BotMove> G2_Coincidir::AutoplayMoves(bool correct) {
    if (STOP_GAME) return {};
    for (engine::Transform* zona : {zonaA, zonaB}) {
        const auto& cards = zona == zonaA ? cardsA_ : cardsB_;
        for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
            auto* button = cards[k]->GetComponent<engine::Button>();
            if (!cards[k]->activeSelf() || !button || !button->interactable()) continue;
            if ((CardPicture(zona, k) == TEXTURE_NAME) == correct) return {{cards[k]}};
        }
    }
    return {};
}

}  // namespace game
