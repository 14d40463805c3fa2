/*
 * Runs one round after another of a picture hidden under tiles. BuildBoard covers the picture
 * again and deals new options. OnBoardShown then starts UncoverPanel, a coroutine that lifts the
 * tiles in shuffled order. Presses go through OnOptionPressed to the shared OnAnswer. The
 * coroutine shares three values with the rest of the class: stopped cuts its waits to zero,
 * uncoverAtOnce removes them, and revealRun_ ends a run that belongs to an earlier board.
 */
#include "game/games/g04_picture_reveal/PictureRevealGame.h"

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

// Gives null for a missing tile as well as for one without an image, so callers need a single
// test.
engine::Graphic* CoverOf(engine::GameObject* tile) { return tile ? tile->GetComponent<engine::Image>() : nullptr; }
}  // namespace

PictureRevealGame::PictureRevealGame() {
    timeLimit = 25;
    timeLeft = timeLimit;
    rules.penalty = {kPenalty, kPenalty, kPenalty};
    rules.disablesRight = false;
    rules.disablesWrong = false;
    pacing.countFirst = false;
    pacing.nextWait = 3.5f;
    feedback.rebindOnRight = false;
    feedback.rebindOnWrong = false;
}

void PictureRevealGame::OnFirstActivation() { pace = RevealPace::ForDifficulty(GameHelper::difficulty); }

void PictureRevealGame::OnBoardShown() {
    // The number changes before the new coroutine copies it, so only runs started earlier see a
    // mismatch.
    ++revealRun_;
    uncoverAtOnce = false;
    StartCoroutine(UncoverPanel());
}

void PictureRevealGame::OnCoverShown() { StartCoroutine(UncoverAtOnceAfter(2.5f)); }

void PictureRevealGame::BuildBoard() {
    for (engine::GameObject* tile : coverTiles) {
        if (engine::Graphic* cover = CoverOf(tile)) cover->SetEnabled(true);
    }
    // The shuffled order is the uncovering order.
    GameHelper::Shuffle(coverTiles);

    GameHelper::Shuffle(cardPictures);
    const int n = static_cast<int>(optionImages.size());
    // Look-alike options would leave two answers that the uncovered parts fit.
    content::PictureSelection::SpreadGroups(cardPictures, n);
    // With too few names the round keeps its old pictures, but the tiles are already back in
    // place.
    if (static_cast<int>(cardPictures.size()) < n || n == 0) return;
    for (int k = 0; k < n; ++k) {
        optionImages[k]->SetSprite(content::PicturePool::Load(cardPictures[k]));
        ResetAnswer(AnswerObject(k));
    }
    // The hidden picture is drawn from the first n names, the ones just dealt to the options, so
    // one option always shows it.
    const int a = engine::Random::Range(0, n);
    if (hiddenImage) hiddenImage->SetSprite(content::PicturePool::Load(cardPictures[a]));
}

engine::Sequence PictureRevealGame::UncoverPanel() {
    const int run = revealRun_;
    float t = pace.earlyTileWait;
    for (size_t i = 0; i < coverTiles.size(); ++i) {
        // The wait is carried from tile to tile because StepFor hands the previous one back for
        // tiles 0 to 10.
        t = pace.StepFor(static_cast<int>(i), t, stopped);
        // Once the flag is set the loop no longer suspends: the tiles left all go in one pass,
        // without a burst of ticks.
        if (!uncoverAtOnce) {
            PlayOnce(tickSound, kTickVolume);
            co_await engine::Wait(t);
            // Tested after the wait, since the board can change during it; otherwise an old run
            // would lift tiles off the new picture.
            if (run != revealRun_) co_return;  // a new picture is being covered
        }
        if (engine::Graphic* cover = CoverOf(coverTiles[i])) cover->SetEnabled(false);
    }
}

engine::Sequence PictureRevealGame::UncoverAtOnceAfter(float time) {
    co_await engine::Wait(time);
    uncoverAtOnce = true;
}

std::string PictureRevealGame::OptionPicture(int optionIndex) const {
    return optionIndex >= 0 && optionIndex < static_cast<int>(optionImages.size()) ? optionImages[optionIndex]->SpriteName() : "";
}

std::string PictureRevealGame::HiddenPicture() const { return hiddenImage ? hiddenImage->SpriteName() : ""; }

int PictureRevealGame::CoveringTiles() const {
    int n = 0;
    for (engine::GameObject* tile : coverTiles) {
        if (engine::Graphic* cover = CoverOf(tile); cover && cover->enabled()) ++n;
    }
    return n;
}

void PictureRevealGame::OnOptionPressed(int optionIndex) {
    if (optionIndex < 0 || optionIndex >= static_cast<int>(optionImages.size())) return;
    const std::string shown = OptionPicture(optionIndex);
    // Options are matched by sprite name, not by index. An empty name counts as wrong, so two
    // pictures that failed to load don't pass as a match.
    OnAnswer(optionIndex, !shown.empty() && shown == HiddenPicture());
}

engine::GameObject* PictureRevealGame::AnswerObject(int pos) {
    if (pos < 0 || pos >= static_cast<int>(optionImages.size())) return nullptr;
    // The option's framed card, which holds its animator and its button.
    engine::GameObject* picture = optionImages[pos]->gameObject();
    // Climbs from picture to face to card, and falls back to the picture itself when either parent
    // is missing.
    engine::GameObject* face = picture->parent();
    return face && face->parent() ? face->parent() : picture;
}

std::vector<const char*> PictureRevealGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!hiddenImage) missing.push_back("hiddenImage");
    if (coverTiles.size() < 30) missing.push_back("coverTiles (30 tiles)");
    if (optionImages.empty()) missing.push_back("optionImages");
    if (cardPictures.size() < optionImages.size()) missing.push_back("cardPictures");
    if (!tickSound) missing.push_back("tickSound");
    return missing;
}

std::vector<MiniGame::BotMove> PictureRevealGame::AutoplayMoves(bool correct) {
    const std::string hidden = HiddenPicture();
    if (stopped || hidden.empty()) return {};
    for (int k = 0; k < static_cast<int>(optionImages.size()); ++k) {
        // Picks the first option whose match equals the wish: the hidden picture for true, the
        // first different one for false.
        if ((OptionPicture(k) == hidden) == correct) return {{AnswerObject(k)}};
    }
    return {};
}

}  // namespace game
