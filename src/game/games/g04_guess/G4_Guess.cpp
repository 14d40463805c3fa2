/*
 * Runs the picture-reveal rounds as coroutines that share a few flags. init counts the round, has
 * BuildBoard cover and choose the pictures, and starts destaparPanel, which removes tile after
 * tile while clickImage judges the presses. STOP_GAME cuts the remaining waits to zero,
 * STOP_ANIMATION drops them altogether, and revealRun_ tells an outdated uncovering from the
 * current one.
 */
#include "game/games/g04_guess/G4_Guess.h"

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"

namespace game {
namespace {
constexpr float kPenalty = 10;
constexpr float kTickVolume = 0.05f;

engine::Graphic* CoverOf(engine::GameObject* tile) { return tile ? tile->GetComponent<engine::Image>() : nullptr; }
}  // namespace

G4_Guess::G4_Guess() {
    TIME_PROGRESS_BAR = 25;
    timeLeft = TIME_PROGRESS_BAR;
    rules.penalty = {kPenalty, kPenalty, kPenalty};
    rules.disablesRight = false;
    rules.disablesWrong = false;
    pacing.countFirst = false;
    pacing.nextWait = 3.5f;
    feedback.rebindOnRight = false;
    feedback.rebindOnWrong = false;
}

// Pace() rebuilds the pace from these three fields for each uncovering, so changing them later
// counts from the next picture on.
void G4_Guess::OnFirstActivation() {
    const RevealPace pace = RevealPace::ForDifficulty(GameHelper::DIFICULTAD);
    timeToNext1 = pace.timeToNext1;
    timeToNext2 = pace.timeToNext2;
    timeToNext3 = pace.timeToNext3;
}

engine::Sequence G4_Guess::init(float timeToWait) {
    if (timeToWait >= 0) co_await engine::Wait(timeToWait);
    ACTUAL_REPETITION += 1;
    // Raised before the board is rebuilt: a destaparPanel still waiting holds the older number and
    // quits before it can open a tile of the new picture.
    ++revealRun_;
    if (progress_bar) progress_bar->SetFillAmount(1);
    timeLeft = TIME_PROGRESS_BAR;
    BuildBoard();
    // Both flags have to be cleared before destaparPanel starts, or the tiles would fall without
    // their normal waits.
    STOP_GAME = false;
    STOP_ANIMATION = false;
    if (loadingLayer) loadingLayer->SetActive(false);
    StartCoroutine(destaparPanel());
}

void G4_Guess::BuildBoard() {
    // The tiles go back on before the new picture is set further down, so it is not seen bare.
    for (engine::GameObject* tile : panelArrayDestapar) {
        if (engine::Graphic* cover = CoverOf(tile)) cover->SetEnabled(true);
    }
    // The shuffled order is the uncovering order.
    GameHelper::RandomizeArray(panelArrayDestapar);

    // The first n names become the options. The shuffle has to come before SpreadGroups, since
    // shuffling afterwards could bring look-alikes together again.
    GameHelper::RandomizeArray(arrayImages);
    const int n = static_cast<int>(arrayOptions.size());
    // Look-alike options would leave two answers that the uncovered parts fit.
    content::PictureSelection::SpreadGroups(arrayImages, n);
    if (static_cast<int>(arrayImages.size()) < n || n == 0) return;
    for (int k = 0; k < n; ++k) {
        arrayOptions[k]->SetSprite(content::PicturePool::Load(arrayImages[k]));
        ResetAnswer(AnswerObject(k));
    }
    // Drawn from the options just filled, so the hidden picture is among the answers; with n = 6
    // the index runs from 0 to 5.
    const int a = engine::Random::Range(0, n);
    if (panelImagen) panelImagen->SetSprite(content::PicturePool::Load(arrayImages[a]));
}

engine::Sequence G4_Guess::destaparPanel() {
    const int run = revealRun_;
    const RevealPace pace = Pace();
    float t = pace.timeToNext1;
    for (size_t i = 0; i < panelArrayDestapar.size(); ++i) {
        // t is carried along because StepFor hands the previous wait back for tiles 0 to 10.
        // STOP_GAME is read before the wait, so an answer given during a wait shortens only the
        // tiles after this one.
        t = pace.StepFor(static_cast<int>(i), t, STOP_GAME);
        // With STOP_ANIMATION set the loop no longer suspends, and the tiles left over fall
        // together without a tick.
        if (!STOP_ANIMATION) {
            PlayOnce(soundCorrectStep, kTickVolume);
            co_await engine::Wait(t);
            if (run != revealRun_) co_return;  // a new picture is being covered
        }
        if (engine::Graphic* cover = CoverOf(panelArrayDestapar[i])) cover->SetEnabled(false);
    }
}

engine::Sequence G4_Guess::pararAnimacion(float time) {
    co_await engine::Wait(time);
    STOP_ANIMATION = true;
}

engine::Sequence G4_Guess::ResetLevel() {
    co_await engine::Wait(pacing.resetWait);
    if (loadingLayer) loadingLayer->SetActive(true);
    // These 2.5 s must stay below pacing.nextWait (3.5 s): init clears STOP_ANIMATION, and setting
    // it after that would bare the next picture at once.
    StartCoroutine(pararAnimacion(2.5f));
    // init has already counted the round just played, so with a total of 5 the fifth round leads
    // to FinishGame.
    if (ACTUAL_REPETITION < TOTAL_REPETITIONS) StartCoroutine(init(pacing.nextWait));
    else FinishGame();
}

std::string G4_Guess::OptionPicture(int num) const {
    return num >= 0 && num < static_cast<int>(arrayOptions.size()) ? arrayOptions[num]->SpriteName() : "";
}

std::string G4_Guess::HiddenPicture() const { return panelImagen ? panelImagen->SpriteName() : ""; }

int G4_Guess::CoveringTiles() const {
    int n = 0;
    for (engine::GameObject* tile : panelArrayDestapar) {
        if (engine::Graphic* cover = CoverOf(tile); cover && cover->enabled()) ++n;
    }
    return n;
}

void G4_Guess::clickImage(int num) {
    if (num < 0 || num >= static_cast<int>(arrayOptions.size())) return;
    const std::string shown = OptionPicture(num);
    // Pictures are compared by sprite name; the test for an empty name keeps an option without a
    // picture from matching an empty panel.
    OnAnswer(num, !shown.empty() && shown == HiddenPicture());
}

// Climbs from the picture over its face to the card. If either parent is lacking, the picture
// itself is returned, so null means only a position out of range.
engine::GameObject* G4_Guess::AnswerObject(int pos) {
    if (pos < 0 || pos >= static_cast<int>(arrayOptions.size())) return nullptr;
    // The option's framed card, which holds its animator and its button.
    engine::GameObject* picture = arrayOptions[pos]->gameObject();
    engine::GameObject* face = picture->parent();
    return face && face->parent() ? face->parent() : picture;
}

std::vector<const char*> G4_Guess::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!panelImagen) missing.push_back("panelImagen");
    if (panelArrayDestapar.size() < 30) missing.push_back("panelArrayDestapar (30 tiles)");
    if (arrayOptions.empty()) missing.push_back("arrayOptions");
    if (arrayImages.size() < arrayOptions.size()) missing.push_back("arrayImages");
    if (!soundCorrectStep) missing.push_back("soundCorrectStep");
    return missing;
}

std::vector<MiniGame::BotMove> G4_Guess::AutoplayMoves(bool correct) {
    const std::string hidden = HiddenPicture();
    if (STOP_GAME || hidden.empty()) return {};
    for (int k = 0; k < static_cast<int>(arrayOptions.size()); ++k) {
        // Comparing the match with the wanted outcome serves both cases: correct = false picks the
        // first option that differs from the hidden picture.
        if ((OptionPicture(k) == hidden) == correct) return {{AnswerObject(k)}};
    }
    return {};
}

}  // namespace game
