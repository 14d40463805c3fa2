/*
 * Runs the water-colour round: the tubes are made once, then BuildBoard repaints them for a new
 * puzzle and onClickCarta collects three picks and judges them. The colours held by the band
 * widgets are the puzzle's only lasting record: BuildBoard paints them from the board that
 * TubeRules makes, and CheckProvetes reads them back to compare. STOP_GAME blocks presses while
 * one is being handled, and it stays set after a right triple while ResetLevel runs.
 */
#include "game/games/g09_watercolor/G9_WaterColor.h"

#include <numeric>
#include <string>

#include "engine/fx/Animator.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g09_watercolor/WaterPalette.h"

namespace game {

namespace {
Rgba8 ToRgba8(const engine::Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
engine::Color FromRgba8(const Rgba8& c) { return engine::Color::RGBA8(c.r, c.g, c.b, c.a); }
engine::GameObject* BandOf(const engine::GameObject* tube, int band) {
    return tube ? tube->Find("proveta/colors/" + std::to_string(band)) : nullptr;
}
}  // namespace

G9_WaterColor::G9_WaterColor() {
    TIME_PROGRESS_BAR = 15;
    timeLeft = TIME_PROGRESS_BAR;
    STOP_GAME = true;
    rules.penalty = {30, 30, 30};
    // This covers the time-out alone: a wrong triple in a survival run still calls FinishSurvivor.
    rules.timeOutEndsSurvival = false;
    rules.movesPerAnswer = 3;
    pacing.resetWait = 0.35f;
    // Starts as 0 to 21, each once. Later shuffles only reorder it, so no pattern can come up
    // twice on a board.
    std::iota(indexRELLENOS.begin(), indexRELLENOS.end(), 0);
    // Palette colours become engine colours here and go back to bytes in BuildBoard and ReadBands.
    // Both IndexOf and the fit test compare exactly, so the round trip must not change a channel.
    for (const WaterColour& c : WaterPalette::Colours()) listColors.push_back(FromRgba8(c.colour));
}

// Together with the tube counts in OnFirstActivation this gives two rows at each difficulty: 6 in
// 3 columns, 8 in 4, 12 in 6.
int G9_WaterColor::ColumnsFor(int dificultad) { return dificultad == 1 ? 3 : dificultad == 2 ? 4 : 6; }

void G9_WaterColor::OnFirstActivation() {
    const int d = GameHelper::DIFICULTAD;
    TOTAL_SHAPES = d == 1 ? 6 : d == 2 ? 8 : 12;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = ColumnsFor(d);
    }
    createBoard();
}

void G9_WaterColor::createBoard() {
    if (!board || !tubeModel) return;
    // Tube i must land at position i of listaCartas, because that number is what its button
    // reports to onClickCarta.
    for (int i = 0; i < TOTAL_SHAPES; ++i) listaCartas.push_back(tubeModel(board, i));
    LayOutNow(board);
}

// The colour set here is also what the fit test reads later, so an empty band must be pure white.
// The mark only helps the eye and plays no part in the answer.
void G9_WaterColor::PaintBand(engine::GameObject* band, int paletteIndex) {
    if (!band) return;
    engine::GameObject* mark = band->Find("mark");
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
        image->SetColor(c.lightInk ? engine::Color::White() : engine::Color::Hex(0x1B1F3B));
        mark->SetActive(true);
    }
}

// A band that can't be found stays at the Rgba8 default, white, and so counts as empty.
Bands G9_WaterColor::ReadBands(const engine::GameObject* tube) {
    Bands bands;
    for (int b = 1; b <= kBands; ++b) {
        if (engine::GameObject* band = BandOf(tube, b)) bands[b - 1] = ToRgba8(band->GetComponent<engine::RawImage>()->color());
    }
    return bands;
}

// Card and glass take the same tint because the glass picture is opaque outside the tube and would
// otherwise stand out from the card. The bands keep their colours, so tinting can't alter the
// answer.
void G9_WaterColor::ColourTube(engine::GameObject* tube, engine::Color colour) {
    if (!tube) return;
    if (auto* card = tube->GetComponent<engine::Image>()) card->SetColor(colour);
    if (engine::GameObject* glass = tube->Find("proveta/recipient")) glass->GetComponent<engine::Image>()->SetColor(colour);
}

void G9_WaterColor::BuildBoard() {
    NUM_SELECTED = 0;
    SELECTEDS = {0, 0, 0};
    TubeRules::ChoosePatterns(indexRELLENOS);
    // tubeOrder says which tube on screen receives generated tube k. If it begins 4, 0, 5, those
    // three tubes hold the solution, since generated tubes 0 to 2 do.
    tubeOrder.resize(listaCartas.size());
    std::iota(tubeOrder.begin(), tubeOrder.end(), 0);
    GameHelper::RandomizeArray(tubeOrder);

    std::vector<Rgba8> colours;
    for (const engine::Color& c : listColors) colours.push_back(ToRgba8(c));
    const TubeRules::Board made = TubeRules::MakeBoard(indexRELLENOS, static_cast<int>(listaCartas.size()), colours);
    // Both bounds are needed: MakeBoard makes at least three tubes, even for a shorter list, and
    // at most one per pattern.
    for (size_t k = 0; k < made.tubes.size() && k < tubeOrder.size(); ++k) {
        engine::GameObject* tube = listaCartas[tubeOrder[k]];
        ResetAnswer(tube);
        ColourTube(tube, engine::Color::White());
        if (engine::GameObject* picked = tube->Find("selectedMark")) picked->SetActive(false);
        for (int b = 1; b <= kBands; ++b) PaintBand(BandOf(tube, b), WaterPalette::IndexOf(made.tubes[k][b - 1]));
    }
    if (mostraColors) {
        // Children count from 0, while the tubes' bands are looked up by the names "1" to "10".
        for (int b = 0; b < kBands && b < mostraColors->childCount(); ++b) {
            PaintBand(mostraColors->GetChild(b), made.sample[b].IsWhite() ? -1 : WaterPalette::IndexOf(made.sample[b]));
        }
    }
}

void G9_WaterColor::onClickCarta(int numCarta) {
    if (STOP_GAME || numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    STOP_GAME = true;
    NUM_SELECTED += 1;
    // A wrong triple leaves NUM_SELECTED at 3 until the next BuildBoard, so a further press makes
    // it 4. Returning here keeps the write below from going past the three places of SELECTEDS.
    if (NUM_SELECTED >= 4) {
        // Only possible after a wrong triple, whose penalty has already emptied the bar.
        ApplyPenalty();
        STOP_GAME = false;
        return;
    }
    SELECTEDS[NUM_SELECTED - 1] = numCarta;
    engine::GameObject* tube = listaCartas[numCarta];
    PlayOnce(soundTouchCarta);
    // A picked tube is disabled so that it can't fill two of the three places.
    SetAnswerEnabled(tube, false);
    ColourTube(tube, selectedColor);
    if (engine::GameObject* picked = tube->Find("selectedMark")) picked->SetActive(true);
    if (NUM_SELECTED < 3) {
        STOP_GAME = false;
        return;
    }
    if (CheckProvetes()) {
        AnimacionAcierto();
        AddPoints();
        StartCoroutine(ResetLevel());
    } else {
        ApplyPenalty();
        AnimacionFallo();
        STOP_GAME = false;
        if (GameHelper::SURVIVOR) FinishSurvivor();
    }
}

// Needs three valid picks in SELECTEDS, so onClickCarta calls it only after the third. Sample
// bands without a child stay white, and a coloured tube band there does not fit.
bool G9_WaterColor::CheckProvetes() const {
    if (!mostraColors) return false;
    Bands sample;
    for (int b = 0; b < kBands && b < mostraColors->childCount(); ++b) {
        sample[b] = ToRgba8(mostraColors->GetChild(b)->GetComponent<engine::RawImage>()->color());
    }
    std::array<Bands, 3> picked;
    for (int k = 0; k < 3; ++k) picked[k] = ReadBands(listaCartas[SELECTEDS[k]]);
    return TubeRules::CheckProvetes(sample, picked);
}

// Goes through all three places of SELECTEDS, so it must not run before the third pick: unfilled
// places hold 0 and would mark tube 0.
void G9_WaterColor::ShowOnPicked(const char* state, engine::Color colour, const char* mark) {
    for (int pos : SELECTEDS) {
        engine::GameObject* tube = listaCartas[pos];
        if (auto* animator = tube->GetComponent<engine::Animator>()) {
            animator->Rebind();
            animator->Play(state);
        }
        ColourTube(tube, colour);
        if (engine::GameObject* sign = tube->Find(mark)) sign->SetActive(true);
    }
}

void G9_WaterColor::AnimacionAcierto() {
    PlayOnce(soundAcierto, 1.0f);
    ShowOnPicked("AciertoCarta", GameHelper::colorAcierto, "markOk");
}

void G9_WaterColor::AnimacionFallo() {
    PlayOnce(soundFallo, 0.5f);
    ShowOnPicked("FalloCarta", GameHelper::colorFallo, "markWrong");
}

engine::GameObject* G9_WaterColor::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(listaCartas.size()) ? listaCartas[pos] : nullptr;
}

std::vector<const char*> G9_WaterColor::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!tubeModel) missing.push_back("tube model");
    if (!mostraColors) missing.push_back("mostraColors");
    // With a single colour MakeBoard can't recolour a distractor that fits, so the board could
    // have more than one right triple.
    if (listColors.size() < 2) missing.push_back("listColors");
    return missing;
}

// Offers one tube per call. Picked tubes are no longer interactable, so repeated calls move on to
// the next one until three are selected. The first three entries of tubeOrder serve a right
// answer, the rest a wrong one.
std::vector<MiniGame::BotMove> G9_WaterColor::AutoplayMoves(bool correct) {
    if (STOP_GAME || NUM_SELECTED >= 3) return {};
    for (size_t k = 0; k < tubeOrder.size(); ++k) {
        if ((k < 3) != correct) continue;
        engine::GameObject* tube = listaCartas[tubeOrder[k]];
        auto* button = tube->GetComponent<engine::Button>();
        if (button && button->interactable()) return {{tube}};
    }
    return {};
}

}  // namespace game
