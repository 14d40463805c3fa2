/*
 * Runs the end of a scored run, from the opening banner to the choice of replay or menu. OnEnable
 * fixes the mode and difficulty, copies the mode's score into the static shownScore, and starts
 * the coroutines that count it up and uncover the tables, dialog and buttons in steps. Saving goes
 * through SaveScore, whether the player presses save, leaves with the dialog open or the screen is
 * destroyed; saved_ lets it happen once per opening. The local table is written first, then the
 * online store, whose callback reloads the online rows.
 */
#include "game/results/ResultsScreen.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UserText.h"
#include "engine/platform/Device.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/Mascot.h"
#include "game/core/RunSeed.h"
#include "game/results/RankLine.h"
#include "game/results/ReviewList.h"
#include "game/scores/RunHistory.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/results/OverlayParticles.h"
#include "game/scores/LocalScoreTable.h"
#include "game/scores/ScoreWidgets.h"
#include "game/core/LocalizationText.h"

namespace game {

std::string ResultsScreen::PointsText(float value) { return FormatScore(value) + " " + LocalizationText::GetText("rnk_points"); }

// Difficulties 1 to 3 pick entries 0 to 2 of the mode's collection names. Outside that range the
// result is empty, which LoadOnlineScores and SaveBestScoreOnline take as having no online table.
std::string ResultsScreen::Collection() const {
    int d = shownDifficulty_;
    if (d < 1 || d > 3) return "";
    return shownSurvival_ ? GameHelper::kSurvivalCollections[d - 1] : GameHelper::kTestCollections[d - 1];
}

void ResultsScreen::OnEnable() {
    // OnDestroy saves nothing unless this is set, so a screen that was never enabled stores no
    // score.
    shown_ = true;
    shownDifficulty_ = GameHelper::difficulty;
    shownSurvival_ = GameHelper::survival;
    if (difficultyBadge) ShowDifficulty(difficultyBadge, GameHelper::difficulty);
    LocalScoreTable table = LocalScoreTable::Current();
    namePrefix = table.namePrefix();
    pointsPrefix = table.pointsPrefix();
    GameHelper::RequestInterstitial();
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource && winSound) audioSource->PlayOneShot(winSound);

    // The screen opens on its banner; the rest appears step by step.
    if (openingBanner) openingBanner->SetActive(true);
    for (engine::GameObject* layer : scoreLayers) {
        if (layer) layer->SetActive(false);
    }
    for (engine::GameObject* o : {tableSwitch, saveScoreDialog, exitButton, shareButton, runMenu, reviewLayer}) {
        if (o) o->SetActive(false);
    }
    saved_ = false;
    onlineSaveDone_ = false;

    StartCoroutine(ShowMenu());
    // Confetti starts at 1.8 seconds and ShowMenu stops it after its two waits of 2.5, so it lasts
    // about 3.2 seconds.
    if (celebrate) StartCoroutine(StartConfettiAfter(1.8f));
    if (exitLabel) exitLabel->SetText(LocalizationText::GetText("txt_exit"));
    if (modeLabel) modeLabel->SetText(LocalizationText::GetText(GameHelper::survival ? "menu_survival" : "menu_iqtest"));
    if (newHighScoreLabel) newHighScoreLabel->SetText(LocalizationText::GetText("rnk_new"));
    if (saveLabel) saveLabel->SetText(LocalizationText::GetText("rnk_save"));
    if (namePlaceholder) namePlaceholder->SetText(LocalizationText::GetText("rnk_entername"));
    if (tableSwitch) {
        tableSwitch->Find("BtnLocal/txt")->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("rnk_local"));
        tableSwitch->Find("BtnOnline/txt")->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("rnk_global"));
    }
    if (difficultyBadge) difficultyBadge->Find("txt")->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("menu_diff"));
    if (shareButton) {
        if (engine::GameObject* label = shareButton->Find("Text")) label->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("txt_share"));
    }

    if (seedLabel) {
        const RunRecord& run = RunHistory::LastRun();
        seedLabel->SetText(run.mode.empty() ? std::string() : LocalizationText::GetText("prg_seed") + ": " + std::to_string(run.seed));
    }
    if (runMenu) {
        if (engine::GameObject* o = runMenu->Find("btnReview/Text")) o->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("prg_review"));
        if (engine::GameObject* o = runMenu->Find("btnAgain/Text")) o->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("prg_again"));
    }

    // LoadOnlineScores returns at once without a store, so this has to come before it.
    store_ = std::make_unique<services::LeaderboardStore>();
    scoreToSave = 0;
    deviceId = engine::Device::UniqueIdentifier();
    LoadOnlineScores();
    shownScore = sharedScore = GameHelper::survival ? SurvivalMode::score : IqTestMode::score;
    // Position 0 is the top of the table. This is worked out before any save, since the score
    // would otherwise be compared with itself; a score of 0 does not count, even on an empty
    // table.
    newBest_ = shownScore > 0 && PositionFor(shownScore) == 0;
    if (mascot) {
        mascot->gameObject()->SetActive(Mascot::Enabled());
        // It stands on the card's leading corner and looks into the screen.
        mascot->FaceLeft(engine::Transform::Mirrored());
        if (Mascot::Enabled()) mascot->Play(newBest_ ? Mascot::Mood::Proud : Mascot::Mood::Greeting, newBest_ ? -1.0f : 2.5f);
    }
    if (rankLine) rankLine->Show(Collection(), RunHistory::LastRun());
    StartCoroutine(CountUpPoints());
}

engine::Sequence ResultsScreen::CountUpPoints() {
    // The count-up runs on its own copy of the score: a save clears shownScore meanwhile,
    // and the shown score must still end on the real one.
    countUpTarget_ = shownScore;
    if (capturePointsLabel) capturePointsLabel->SetText(PointsText(countUpTarget_));
    float v = 0;
    int i = 0;
    countUpScore_ = 0;
    // One tick per started point: 12.5 takes 13 ticks of 0.025 seconds. At 1.11 a tick the value
    // reaches 12.5 on the twelfth tick, and the cap holds it there for the last.
    while (i < countUpTarget_) {
        co_await engine::Wait(0.025f);
        // The ticks climb a little faster than one a point; the shown value stops at
        // the score rather than passing it and dropping back.
        v = std::min(v + 1.11f, countUpTarget_);
        countUpScore_ = v;
        if (pointsLabel) pointsLabel->SetText(PointsText(v));
        if (audioSource && clickSound) audioSource->PlayOneShot(clickSound, 0.2f);
        i += 1;
    }
    countUpScore_ = countUpTarget_;
    // A score of 0 runs no tick at all, so the label still gets its text here.
    if (pointsLabel) pointsLabel->SetText(PointsText(countUpTarget_));
}

engine::Sequence ResultsScreen::ShowMenu() {
    LoadLocalScores();
    co_await engine::Wait(2.5f);
    if (openingBanner) openingBanner->SetActive(false);
    ShowTable(0);
    if (tableSwitch) tableSwitch->SetActive(true);
    // Positions count from 0, so the label adds 1. A negative one means the score does not enter
    // the table, and the dialog stays shut.
    int p = PositionFor(shownScore);
    if (p >= 0) {
        scorePosition = p;
        if (saveScoreDialog) saveScoreDialog->SetActive(true);
        if (positionLabel) positionLabel->SetText(LocalizationText::GetText("rnk_position") + ": " + std::to_string(p + 1));
    }
    co_await engine::Wait(2.5f);
    if (exitButton) exitButton->SetActive(true);
    if (shareButton) shareButton->SetActive(true);
    if (runMenu) runMenu->SetActive(!RunHistory::LastRun().mode.empty());
    if (celebrate) OverlayParticles::StopContinuousParticles();
}

engine::Sequence ResultsScreen::StartConfettiAfter(float time) {
    co_await engine::Wait(time);
    OverlayParticles::ShowContinuousParticles();
}

int ResultsScreen::PositionFor(float points) const { return LocalScoreTable::Current().PositionFor(points); }

void ResultsScreen::LoadLocalScores() {
    if (!localScoreList) return;
    FillLocalRows(localScoreList, LocalScoreTable(shownDifficulty_, shownSurvival_).ReadAll());
}

void ResultsScreen::LoadOnlineScores() {
    const std::string collection = Collection();
    if (collection.empty() || !store_) return;
    // Only the newest request may fill the rows.
    int request = ++onlineRequest_;
    store_->LoadTopTen(collection, [this, request](std::vector<services::LeaderboardStore::Row> rows) {
        // Opening the screen sends request 1 and a finished online save sends request 2. If the
        // reply to 1 arrives last it is dropped here, so it cannot put back rows that lack the
        // saved score.
        if (request != onlineRequest_ || !onlineScoreList) return;
        FillOnlineRows(onlineScoreList, rows);
    });
}

void ResultsScreen::SaveBestScoreOnline() {
    const std::string collection = Collection();
    if (collection.empty() || !store_) return;
    // The name and score are the members SaveScore has just set. Reloading from the callback, not
    // right after the call, lets the online rows include the saved score.
    store_->SaveBest(collection, deviceId, nameToSave, scoreToSave, [this] {
        onlineSaveDone_ = true;
        LoadOnlineScores();
    });
}

bool ResultsScreen::SaveScore(std::string name) {
    // A second call, or a score with no place in the table, stops here; on false, ClickSaveScore
    // leaves the dialog and rows as they are.
    if (saved_ || scorePosition < 0) return false;
    saved_ = true;
    // A name of spaces or invisible marks is no name: it is stored as "Player".
    if (engine::UserText::IsInvisible(name)) name.clear();
    // The name Insert returns, not the typed one, is what goes online.
    nameToSave = LocalScoreTable(shownDifficulty_, shownSurvival_).Insert(shownScore, name);
    // Copied before shownScore is cleared below, because the online save reads scoreToSave.
    scoreToSave = shownScore;
    SaveBestScoreOnline();
    shownScore = 0;
    return true;
}

void ResultsScreen::ClickSaveScore() {
    if (!SaveScore(nameInput ? nameInput->text() : std::string())) return;
    if (saveScoreDialog) saveScoreDialog->SetActive(false);
    LoadLocalScores();
}

void ResultsScreen::OnDestroy() {
    // Left (exit button, back key, quitting) before the player pressed save: the score
    // is stored under what was typed, as save would. A score that qualifies but whose
    // dialog had not opened yet is kept too.
    if (!shown_ || saved_) return;
    // A position that is still negative means the dialog had not opened or the score does not
    // qualify. In the second case it stays negative and SaveScore refuses it.
    if (scorePosition < 0) scorePosition = LocalScoreTable(shownDifficulty_, shownSurvival_).PositionFor(shownScore);
    SaveScore(nameInput ? nameInput->text() : std::string());
}

void ResultsScreen::ShowTable(int type) {
    if (tableSwitch) SelectTable(tableSwitch, scoreLayers, type);
}

void ResultsScreen::ClickPlayAgain() {
    const RunRecord& run = RunHistory::LastRun();
    if (run.mode.empty()) return;
    // An open dialog is saved with the name typed so far. If it has not opened yet, OnDestroy
    // picks the score up instead.
    if (!saved_ && saveScoreDialog && saveScoreDialog->activeSelf()) ClickSaveScore();
    // A replay of a daily test is a plain test: the day's one result is already in.
    RunSeed::Request(run.seed);
    // The settings are in place before LoadScene, and the scene is chosen from them. A recorded
    // mode other than "survival" replays as the test.
    GameHelper::survival = run.mode == "survival";
    GameHelper::difficulty = run.difficulty;
    GameHelper::practice = false;
    engine::SceneManager::LoadScene(GameHelper::survival ? "SurvivalGame" : "TestGame");
}

void ResultsScreen::ClickReview() {
    if (!reviewLayer) return;
    // Filled at each opening, since the layer's layout callback rebuilds the rows only while the
    // layer is shown.
    FillReviewList(reviewLayer, RunHistory::LastRun());
    reviewLayer->SetActive(true);
}

void ResultsScreen::CloseReview() {
    if (reviewLayer) reviewLayer->SetActive(false);
}

void ResultsScreen::ReturnToMainMenu() {
    if (!saved_ && saveScoreDialog && saveScoreDialog->activeSelf()) ClickSaveScore();
    GameHelper::ShowInterstitial();
    engine::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
