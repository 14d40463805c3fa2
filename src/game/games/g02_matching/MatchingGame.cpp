/*
 * Runs two zones of cards in which a single picture appears in both, and a press on either copy is
 * the right answer. OnFirstActivation makes the cards once, hidden, and BuildBoard reuses them for
 * each new board: it deals different pictures to both zones, then copies one zone A picture over a
 * zone B card. Presses from both zones meet in OnCardPressed, which compares the shown sprite's
 * name with commonPicture. Zone A's answers are numbered from 0 and zone B's from kMaxCards, so
 * one number identifies a card across both zones.
 */
#include "game/games/g02_matching/MatchingGame.h"

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g02_matching/MatchingRules.h"

namespace game {

MatchingGame::MatchingGame() {
    timeLimit = MatchingRules::kTime;
    timeLeft = timeLimit;
    rules.penalty = {MatchingRules::PenaltyFor(1), MatchingRules::PenaltyFor(2), MatchingRules::PenaltyFor(3)};
    pacing.countFirst = false;
    feedback.rebindOnRight = false;
    feedback.rebindOnWrong = false;
}

float MatchingGame::TimeForDifficulty(int) const { return MatchingRules::kTime; }

void MatchingGame::OnFirstActivation() {
    const MatchingLayout layout = MatchingRules::ForDifficulty(GameHelper::difficulty);
    cardsPerZone = layout.cards;
    for (engine::Transform* zone : {zoneA, zoneB}) {
        // A skipped zone keeps an empty card list, which makes n zero in BuildBoard and ends it
        // before it uses the zones.
        if (!zone || !cardModel) continue;
        if (auto* grid = zone->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
            if (layout.columns) {
                grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
                grid->constraintCount = *layout.columns;
            }
            grid->cellSize = {layout.cell, layout.cell};
            // Both spacings are read once spacingX is set, so a layout that sets one must set the
            // other too.
            if (layout.spacingX) grid->spacing = {*layout.spacingX, *layout.spacingY};
        }
        auto& cards = zone == zoneA ? cardsA_ : cardsB_;
        for (int k = 0; k < cardsPerZone; ++k) {
            engine::GameObject* card = cardModel(zone->gameObject(), k, layout.cell, zone == zoneB);
            // Cards stay hidden until BuildBoard has given them a picture.
            card->SetActive(false);
            cards.push_back(card);
        }
    }
}

engine::GameObject* MatchingGame::CardOf(engine::Transform* zone, int cardIndex) const {
    const auto& cards = zone == zoneA ? cardsA_ : cardsB_;
    // Any pointer other than zoneA selects zone B's list, so the zone is checked again here; a
    // foreign zone or an index out of range gives null.
    return (zone == zoneA || zone == zoneB) && cardIndex >= 0 && cardIndex < static_cast<int>(cards.size()) ? cards[cardIndex] : nullptr;
}

engine::Image* MatchingGame::PictureOf(engine::Transform* zone, int cardIndex) const {
    return CardPictureOf(CardOf(zone, cardIndex));
}

std::string MatchingGame::CardPicture(engine::Transform* zone, int cardIndex) const {
    engine::Image* picture = PictureOf(zone, cardIndex);
    return picture ? picture->SpriteName() : "";
}

void MatchingGame::BuildBoard() {
    GameHelper::Shuffle(cardPictures);
    // The only picture seen twice must be the common one: no look-alikes across the zones.
    content::PictureSelection::SpreadGroups(cardPictures, 2 * cardsPerZone);
    const int n = std::min<int>(cardsPerZone, std::min(cardsA_.size(), cardsB_.size()));
    // Each zone needs its own n pictures. With too few, or with no cards, the board and the common
    // picture stay as they were.
    if (static_cast<int>(cardPictures.size()) < 2 * n || n == 0) return;
    for (int i = 0; i < n; ++i) {
        for (engine::Transform* zone : {zoneA, zoneB}) {
            engine::GameObject* card = CardOf(zone, i);
            ResetAnswer(card);
            card->SetActive(true);
            engine::Image* picture = PictureOf(zone, i);
            if (!picture) continue;
            // Zone B reads from the second block of the list: with 6 cards per zone, zone A shows
            // entries 0 to 5 and zone B entries 6 to 11.
            picture->SetSprite(content::PicturePool::Load(cardPictures[zone == zoneA ? i : i + cardsPerZone]));
            picture->transform()->SetRotation(MatchingRules::DrawAngle());
            picture->transform()->SetLocalScale(MatchingRules::DrawScale(kSmallestPicture, kLargestPicture));
            picture->SetColor(engine::Color::White());
        }
    }
    // Placed now, not at the next drawing, so that a press in the first frame finds its card.
    for (engine::Transform* zone : {zoneA, zoneB}) {
        if (auto* grid = zone->gameObject()->GetComponent<engine::GridLayoutGroup>()) grid->ApplyLayout(zone->LocalRect());
    }
    const MatchingPair pair = MatchingRules::DrawPair(n);
    commonCards = {pair.cardA, pair.cardB};
    // Only the sprite is replaced, so the copy keeps the angle and scale drawn for its own card.
    // With 6 cards per zone and the pair (2, 4), zone B's card 4 changes from entry 10 to entry 2,
    // and entry 10 is no longer on the board.
    if (engine::Image* picture = PictureOf(zoneB, pair.cardB)) picture->SetSprite(content::PicturePool::Load(cardPictures[pair.cardA]));
    commonPicture = content::PicturePool::Path(cardPictures[pair.cardA]);
}

void MatchingGame::OnZoneACardPressed(int cardIndex) { OnCardPressed(cardIndex, zoneA); }
void MatchingGame::OnZoneBCardPressed(int cardIndex) { OnCardPressed(cardIndex, zoneB); }

void MatchingGame::OnCardPressed(int cardIndex, engine::Transform* zone) {
    if (!CardOf(zone, cardIndex)) return;
    const std::string shown = CardPicture(zone, cardIndex);
    // The empty check keeps a card without a picture from counting as right while commonPicture is
    // still empty.
    OnAnswer(AnswerPosition(zone, cardIndex), !shown.empty() && shown == commonPicture);
}

engine::GameObject* MatchingGame::AnswerObject(int pos) {
    // Undoes the numbering by zone: with kMaxCards at 12, position 3 is zone A's card 3 and
    // position 15 is zone B's card 3.
    return pos < kMaxCards ? CardOf(zoneA, pos) : CardOf(zoneB, pos - kMaxCards);
}

std::vector<const char*> MatchingGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!zoneA) missing.push_back("zoneA");
    if (!zoneB) missing.push_back("zoneB");
    if (!cardModel) missing.push_back("card model");
    if (!touchSound) missing.push_back("touchSound");
    // Two full zones of the largest size are required whatever the current difficulty.
    if (cardPictures.size() < 2 * kMaxCards) missing.push_back("cardPictures (24 pictures)");
    return missing;
}

std::vector<MiniGame::BotMove> MatchingGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    for (engine::Transform* zone : {zoneA, zoneB}) {
        const auto isCommon = [&](int k) { return CardPicture(zone, k) == commonPicture; };
        // Zone B is tried only when zone A offers no move, so the two copies are not both
        // returned.
        if (auto moves = FirstPressable(zone == zoneA ? cardsA_ : cardsB_, isCommon, correct); !moves.empty()) return moves;
    }
    return {};
}

}  // namespace game
