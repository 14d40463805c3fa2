/*
 * Runs the water colour game: deal tubes, take three picks, judge them. BuildBoard gets tubes and
 * a sample from TubeRules, scatters the tubes over the cards through tubeOrder and paints them.
 * OnCardPressed gathers the picks in pickedTubes and, at the third, compares the colours read back
 * from the cards with those of the sample. The stopped flag gates presses throughout, and
 * pickCount says how far the current triple has come.
 */
#include "game/games/g09_water_colours/WaterColoursGame.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/fx/Animator.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerStates.h"
#include "game/core/GameHelper.h"
#include "game/games/g09_water_colours/WaterPalette.h"

namespace game {

namespace {
// Colours are compared in 8 bits per channel, where equality is exact.
Rgba8 ToRgba8(const engine::Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
engine::Color FromRgba8(const Rgba8& c) { return engine::Color::RGBA8(c.r, c.g, c.b, c.a); }
// Tube bands are found by name, numbered from 1, while Bands counts from 0.
engine::GameObject* BandOf(const engine::GameObject* tube, int band) {
    return tube ? tube->Find("proveta/colors/" + std::to_string(band)) : nullptr;
}
}  // namespace

WaterColoursGame::WaterColoursGame() {
    timeLimit = 15;
    timeLeft = timeLimit;
    stopped = true;
    rules.penalty = {30, 30, 30};
    rules.timeOutEndsSurvival = false;
    rules.movesPerAnswer = 3;
    pacing.resetWait = 0.35f;
    // Shuffling only reorders, so the order must start with each pattern number once.
    std::iota(patternOrder.begin(), patternOrder.end(), 0);
    for (const WaterColour& c : WaterPalette::Colours()) paletteColours.push_back(FromRgba8(c.colour));
}

// Together with the card counts in ArrangeBoard this gives two rows at each difficulty: 6 / 3, 8 /
// 4 and 12 / 6.
int WaterColoursGame::ColumnsFor(int difficulty) { return difficulty == 1 ? 3 : difficulty == 2 ? 4 : 6; }

void WaterColoursGame::ArrangeBoard(engine::GridLayoutGroup* grid) {
    const int d = GameHelper::difficulty;
    cardCount = d == 1 ? 6 : d == 2 ? 8 : 12;
    if (grid) {
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = ColumnsFor(d);
    }
}

void WaterColoursGame::PaintBand(engine::GameObject* band, int paletteIndex) {
    if (!band) return;
    engine::GameObject* mark = band->Find("mark");
    // An index outside the palette, such as -1, means an empty band: white, with its mark hidden.
    // White is also what ReadBands and Fits take as empty.
    if (paletteIndex < 0 || paletteIndex >= WaterPalette::kCount) {
        band->GetComponent<engine::RawImage>()->SetColor(engine::Color::White());
        if (mark) mark->SetActive(false);
        return;
    }
    const WaterColour& c = WaterPalette::Colours()[paletteIndex];
    band->GetComponent<engine::RawImage>()->SetColor(FromRgba8(c.colour));
    if (mark) {
        auto* image = mark->GetComponent<engine::Image>();
        image->SetSprite(engine::Resources::LoadPicture("proveta/colors/" + std::string(c.pattern)));
        // The pattern picture is white, so this tint decides its ink: white or a dark blue.
        image->SetColor(c.lightInk ? engine::Color::White() : engine::Color::Hex(0x1B1F3B));
        mark->SetActive(true);
    }
}

// A band that cannot be found keeps the default white and so fits any sample.
Bands WaterColoursGame::ReadBands(const engine::GameObject* tube) {
    Bands bands;
    for (int b = 1; b <= kBands; ++b) {
        if (engine::GameObject* band = BandOf(tube, b)) bands[b - 1] = ToRgba8(band->GetComponent<engine::RawImage>()->color());
    }
    return bands;
}

void WaterColoursGame::ColourTube(engine::GameObject* tube, engine::Color colour) {
    if (!tube) return;
    if (auto* card = tube->GetComponent<engine::Image>()) card->SetColor(colour);
    // The glass picture is white outside the tube and covers the card there, so it has to take the
    // card's colour too.
    if (engine::GameObject* glass = tube->Find("proveta/recipient")) glass->GetComponent<engine::Image>()->SetColor(colour);
}

void WaterColoursGame::BuildBoard() {
    pickCount = 0;
    pickedTubes = {0, 0, 0};
    TubeRules::ChoosePatterns(patternOrder);
    // tubeOrder[k] is the card that shows tube k. With an order starting 4, 0, 5, those three
    // cards are the solution.
    tubeOrder.resize(cards.size());
    std::iota(tubeOrder.begin(), tubeOrder.end(), 0);
    GameHelper::Shuffle(tubeOrder);

    std::vector<Rgba8> colours;
    for (const engine::Color& c : paletteColours) colours.push_back(ToRgba8(c));
    const TubeRules::Board made = TubeRules::MakeBoard(patternOrder, static_cast<int>(cards.size()), colours);
    // MakeBoard makes three tubes at least and 22 at most, which may differ from the number of
    // cards, so both sizes bound the loop.
    for (size_t k = 0; k < made.tubes.size() && k < tubeOrder.size(); ++k) {
        engine::GameObject* tube = cards[tubeOrder[k]];
        ResetAnswer(tube);
        ColourTube(tube, engine::Color::White());
        if (engine::GameObject* picked = tube->Find("selectedMark")) picked->SetActive(false);
        for (int b = 1; b <= kBands; ++b) PaintBand(BandOf(tube, b), WaterPalette::IndexOf(made.tubes[k][b - 1]));
    }
    if (sampleBands) {
        // Sample bands go by child position, so the children must stand in band order.
        for (int b = 0; b < kBands && b < sampleBands->childCount(); ++b) {
            PaintBand(sampleBands->GetChild(b), made.sample[b].IsWhite() ? -1 : WaterPalette::IndexOf(made.sample[b]));
        }
    }
}

void WaterColoursGame::OnCardPressed(int cardIndex) {
    if (stopped || !OnBoard(cardIndex)) return;
    // Presses are shut out while this one is handled. Each path below opens them again except a
    // right triple, which leaves stopped set while the repetition finishes.
    stopped = true;
    pickCount += 1;
    if (pickCount >= 4) {
        // Only possible after a wrong triple, whose penalty has already emptied the bar.
        ApplyPenalty();
        stopped = false;
        return;
    }
    pickedTubes[pickCount - 1] = cardIndex;
    engine::GameObject* tube = cards[cardIndex];
    PlayOnce(touchSound);
    // A picked tube is disabled so that the triple is made of three different cards.
    SetAnswerEnabled(tube, false);
    ColourTube(tube, pickedColour);
    if (engine::GameObject* picked = tube->Find("selectedMark")) picked->SetActive(true);
    // The first two picks get no verdict, even if one is already wrong.
    if (pickCount < 3) {
        stopped = false;
        return;
    }
    if (CheckChosenTubes()) {
        PlayRightPick();
        AddPoints();
        StartCoroutine(FinishRepetition());
    } else {
        ApplyPenalty();
        PlayWrongPick();
        // This comes before EndSurvivalRun, so that it cannot undo a stop set by that call.
        stopped = false;
        if (GameHelper::survival) EndSurvivalRun();
    }
}

// Judges what the cards show and does not look at tubeOrder, so the order of the picks does not
// matter. Without a sample no pick is right.
bool WaterColoursGame::CheckChosenTubes() const {
    if (!sampleBands) return false;
    Bands sample;
    for (int b = 0; b < kBands && b < sampleBands->childCount(); ++b) {
        sample[b] = ToRgba8(sampleBands->GetChild(b)->GetComponent<engine::RawImage>()->color());
    }
    std::array<Bands, 3> picked;
    for (int k = 0; k < 3; ++k) picked[k] = ReadBands(cards[pickedTubes[k]]);
    return TubeRules::CheckChosenTubes(sample, picked);
}

// Call this only after the third pick: entries of pickedTubes not yet filled are 0 and would point
// at card 0.
void WaterColoursGame::ShowOnPicked(const char* state, AnswerFeedback::Kind kind) {
    for (int pos : pickedTubes) {
        engine::GameObject* tube = cards[pos];
        if (auto* animator = tube->GetComponent<engine::Animator>()) {
            animator->Rebind();
            animator->Play(state);
        }
        AnswerFeedback::Show(tube, kind);
    }
}

void WaterColoursGame::PlayRightPick() {
    PlayOnce(rightSound, 1.0f);
    ShowOnPicked(answer_states::kRight, AnswerFeedback::Kind::Right);
}

void WaterColoursGame::PlayWrongPick() {
    PlayOnce(wrongSound, 0.5f);
    ShowOnPicked(answer_states::kWrong, AnswerFeedback::Kind::Wrong);
}

// Answers from the deal, unlike CheckChosenTubes. The two agree because MakeBoard leaves no
// distractor that fits, given a palette of at least two colours.
bool WaterColoursGame::IsRightCard(int cardIndex) const {
    const auto found = std::find(tubeOrder.begin(), tubeOrder.end(), cardIndex);
    return found != tubeOrder.end() && found - tubeOrder.begin() < 3;
}

std::vector<const char*> WaterColoursGame::MissingParts() const {
    std::vector<const char*> missing = CardBoardGame::MissingParts();
    if (!sampleBands) missing.push_back("sampleBands");
    // With a single colour MakeBoard cannot recolour a distractor that fits by chance.
    if (paletteColours.size() < 2) missing.push_back("paletteColours");
    return missing;
}

// Gives one press per call, or none when the game is stopped or the triple is full. Picked tubes
// are no longer interactable and are passed over, so three calls for a right answer yield
// tubeOrder[0], [1] and [2] in turn.
std::vector<MiniGame::BotMove> WaterColoursGame::AutoplayMoves(bool correct) {
    if (stopped || pickCount >= 3) return {};
    // The tubes in the order they were dealt, so that a seeded run replays its picks.
    for (int tube : tubeOrder) {
        if (IsRightCard(tube) != correct) continue;
        auto* button = cards[tube]->GetComponent<engine::Button>();
        if (button && button->interactable()) return {{cards[tube]}};
    }
    return {};
}

}  // namespace game
