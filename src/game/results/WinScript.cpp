/*
 * Runs the results screen of a scored game: it counts the score up, shows the local and online
 * tables and offers saving, review, replay and exit. OnEnable records which run is shown, takes
 * its score and starts the timed steps. The save button, both ways of leaving and OnDestroy go
 * through SaveScore, where saved_ lets one save through per showing. A save sets SCOREWIN to zero,
 * so code that needs the score later must hold its own copy, as countedScore_, SCORE_TO_SAVE and
 * SCORESHARE do.
 */
#include "game/results/WinScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UserText.h"
#include "engine/platform/Device.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/RunSeed.h"
#include "game/results/ReviewList.h"
#include "game/scores/RunHistory.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"
#include "game/results/OverlayParticles.h"
#include "game/scores/LocalScoreTable.h"
#include "game/scores/ScoreWidgets.h"
#include "game/core/LocalizationText.h"

namespace game {

std::string WinScript::PointsText(float value) { return FormatScore(value) + " " + LocalizationText::GetText("rnk_points"); }

// Difficulties 1 to 3 map to indexes 0 to 2, so 2 in survival reads LEADERBOARD_NAMES_SURVIVOR[1].
// Any other difficulty gives an empty name, at which the online load and save both return without
// a request.
std::string WinScript::Collection() const {
    int d = shownDificultad_;
    if (d < 1 || d > 3) return "";
    return shownSurvivor_ ? GameHelper::LEADERBOARD_NAMES_SURVIVOR[d - 1] : GameHelper::LEADERBOARD_NAMES[d - 1];
}

void WinScript::OnEnable() {
    shown_ = true;
    // Copies, because ClickPlayAgain overwrites GameHelper's values before this screen is
    // destroyed, and OnDestroy may still have to store the score in the table of the run that was
    // shown.
    shownDificultad_ = GameHelper::DIFICULTAD;
    shownSurvivor_ = GameHelper::SURVIVOR;
    if (diff) ShowDifficulty(diff, GameHelper::DIFICULTAD);
    LocalScoreTable table = LocalScoreTable::Current();
    scoreSaveName = table.namePrefix();
    scoreSavePoints = table.pointsPrefix();
    GameHelper::RequestInterstitial();
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource && soundWin) audioSource->PlayOneShot(soundWin);

    // The screen opens on its banner; the rest appears step by step.
    if (textWin) textWin->SetActive(true);
    for (engine::GameObject* layer : scoreLayers) {
        if (layer) layer->SetActive(false);
    }
    for (engine::GameObject* o : {btnChangeLeaderboard, dialogSaveScore, menuExit, menuShare, menuRun, reviewLayer}) {
        if (o) o->SetActive(false);
    }
    saved_ = false;
    onlineSaveDone_ = false;

    StartCoroutine(ShowMenu());
    if (WIN_TEXT) StartCoroutine(showParticles(1.8f));
    if (txtExit) txtExit->SetText(LocalizationText::GetText("txt_exit"));
    if (txtMode) txtMode->SetText(LocalizationText::GetText(GameHelper::SURVIVOR ? "menu_survival" : "menu_iqtest"));
    if (dialogTxtNewHighscore) dialogTxtNewHighscore->SetText(LocalizationText::GetText("rnk_new"));
    if (txtSave) txtSave->SetText(LocalizationText::GetText("rnk_save"));
    if (dialogTxtNameInputHelp) dialogTxtNameInputHelp->SetText(LocalizationText::GetText("rnk_entername"));
    if (btnChangeLeaderboard) {
        btnChangeLeaderboard->Find("BtnLocal/txt")->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("rnk_local"));
        btnChangeLeaderboard->Find("BtnOnline/txt")->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("rnk_global"));
    }
    if (diff) diff->Find("txt")->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("menu_diff"));
    if (menuShare) {
        if (engine::GameObject* label = menuShare->Find("Text")) label->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("txt_share"));
    }

    if (txtSeed) {
        const RunRecord& run = RunHistory::LastRun();
        // An empty mode stands for no recorded run, here as in ShowMenu and ClickPlayAgain; the
        // seed line is then left blank.
        txtSeed->SetText(run.mode.empty() ? std::string() : LocalizationText::GetText("prg_seed") + ": " + std::to_string(run.seed));
    }
    if (menuRun) {
        if (engine::GameObject* o = menuRun->Find("btnReview/Text")) o->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("prg_review"));
        if (engine::GameObject* o = menuRun->Find("btnAgain/Text")) o->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("prg_again"));
    }

    // Must exist before LoadLeaderboard is called below, which returns without asking when there
    // is no store.
    store_ = std::make_unique<services::LeaderboardStore>();
    SCORE_TO_SAVE = 0;
    deviceID = engine::Device::UniqueIdentifier();
    LoadLeaderboard();
    // Must precede AnimationPoints, which copies SCOREWIN as its first step. ShowMenu was started
    // earlier but reads it only after its 2.5 second wait.
    SCOREWIN = SCORESHARE = GameHelper::SURVIVOR ? SurvivalGame::SCORE : TestGame::SCORE;
    StartCoroutine(AnimationPoints());
}

engine::Sequence WinScript::AnimationPoints() {
    // The count-up runs on its own copy of the score: a save clears SCOREWIN meanwhile,
    // and the shown score must still end on the real one.
    countedScore_ = SCOREWIN;
    if (txtPointsShare) txtPointsShare->SetText(PointsText(countedScore_));
    float v = 0;
    int i = 0;
    shownScore_ = 0;
    // Runs one tick per started point: 12.5 takes 13 ticks, about a third of a second. With 100
    // the value reaches the score at tick 91 (91 * 1.11 = 101.01, cut to 100), and the last nine
    // ticks only repeat it with their click. A score of zero skips the loop and is written by the
    // line after it.
    while (i < countedScore_) {
        co_await engine::Wait(0.025f);
        // The ticks climb a little faster than one a point; the shown value stops at
        // the score rather than passing it and dropping back.
        v = std::min(v + 1.11f, countedScore_);
        shownScore_ = v;
        if (txtPoints) txtPoints->SetText(PointsText(v));
        if (audioSource && soundClick) audioSource->PlayOneShot(soundClick, 0.2f);
        i += 1;
    }
    shownScore_ = countedScore_;
    if (txtPoints) txtPoints->SetText(PointsText(countedScore_));
}

engine::Sequence WinScript::ShowMenu() {
    // Filled before the wait, so the rows are already in place when the banner goes.
    LoadHighscoreList();
    co_await engine::Wait(2.5f);
    if (textWin) textWin->SetActive(false);
    ClickChangeLeaderboard(0);
    if (btnChangeLeaderboard) btnChangeLeaderboard->SetActive(true);
    // A negative result means that the score does not qualify, and the dialog stays closed.
    // Otherwise p is a row counted from 0, kept for SaveScore and shown to the player as p + 1.
    int p = IsHisghScore(SCOREWIN);
    if (p >= 0) {
        scorePosition = p;
        if (dialogSaveScore) dialogSaveScore->SetActive(true);
        if (dialogTxtPosition) dialogTxtPosition->SetText(LocalizationText::GetText("rnk_position") + ": " + std::to_string(p + 1));
    }
    co_await engine::Wait(2.5f);
    if (menuExit) menuExit->SetActive(true);
    if (menuShare) menuShare->SetActive(true);
    // Review and replay both work from the recorded run, so their menu appears only if there is
    // one.
    if (menuRun) menuRun->SetActive(!RunHistory::LastRun().mode.empty());
    if (WIN_TEXT) OverlayParticles::StopContinuousParticles();
}

engine::Sequence WinScript::showParticles(float time) {
    co_await engine::Wait(time);
    OverlayParticles::ShowContinuousParticles();
}

int WinScript::IsHisghScore(float points) const { return LocalScoreTable::Current().IsHisghScore(points); }

void WinScript::LoadHighscoreList() {
    if (!listPuntuaciones) return;
    FillLocalRows(listPuntuaciones, LocalScoreTable(shownDificultad_, shownSurvivor_).ReadAll());
}

void WinScript::LoadLeaderboard() {
    const std::string collection = Collection();
    if (collection.empty() || !store_) return;
    // Only the newest request may fill the rows.
    int request = ++onlineRequest_;
    store_->LoadTopTen(collection, [this, request](std::vector<services::LeaderboardStore::Row> rows) {
        // A save triggers a second load while the first may still be under way. If they hold 1 and
        // 2, onlineRequest_ is 2 by then, and a late answer to 1 is dropped instead of replacing
        // the newer rows.
        if (request != onlineRequest_ || !listPuntOnline) return;
        FillOnlineRows(listPuntOnline, rows);
    });
}

// Sends the score, despite the name. SaveScore must have set NAME_TO_SAVE and SCORE_TO_SAVE first.
// The reload waits for the store's callback, since rows asked for at once might not contain the
// new score yet.
void WinScript::LoadBestScoreOnline() {
    const std::string collection = Collection();
    if (collection.empty() || !store_) return;
    store_->SaveBest(collection, deviceID, NAME_TO_SAVE, SCORE_TO_SAVE, [this] {
        onlineSaveDone_ = true;
        LoadLeaderboard();
    });
}

// Returns true if the score was stored now, and false if it had been already or has no place in
// the table.
bool WinScript::SaveScore(std::string name) {
    if (saved_ || scorePosition < 0) return false;
    saved_ = true;
    // A name of spaces or invisible marks is no name: it is stored as "Player".
    if (engine::UserText::IsInvisible(name)) name.clear();
    // Insert returns the name to use, which goes to the online table as well. SCORE_TO_SAVE has to
    // be taken before SCOREWIN is cleared below, as the online save reads the copy.
    NAME_TO_SAVE = LocalScoreTable(shownDificultad_, shownSurvivor_).Insert(scorePosition, SCOREWIN, name);
    SCORE_TO_SAVE = SCOREWIN;
    LoadBestScoreOnline();
    SCOREWIN = 0;
    return true;
}

void WinScript::clickSaveScore() {
    // On a refused save the dialog stays as it is and the list is not read again.
    if (!SaveScore(dialogNameInput ? dialogNameInput->text() : std::string())) return;
    if (dialogSaveScore) dialogSaveScore->SetActive(false);
    LoadHighscoreList();
}

void WinScript::OnDestroy() {
    // Left (exit button, back key, quitting) before the player pressed save: the score
    // is stored under what was typed, as save would. A score that qualifies but whose
    // dialog had not opened yet is kept too.
    if (!shown_ || saved_) return;
    // The position is still negative if the screen closes before ShowMenu has looked it up. If the
    // score does not qualify it remains negative, and SaveScore then stores nothing.
    if (scorePosition < 0) scorePosition = LocalScoreTable(shownDificultad_, shownSurvivor_).IsHisghScore(SCOREWIN);
    SaveScore(dialogNameInput ? dialogNameInput->text() : std::string());
}

void WinScript::ClickChangeLeaderboard(int type) {
    if (btnChangeLeaderboard) SelectTable(btnChangeLeaderboard, scoreLayers, type);
}

void WinScript::ClickPlayAgain() {
    const RunRecord& run = RunHistory::LastRun();
    if (run.mode.empty()) return;
    // Acts only if the player has the dialog open; a qualifying score whose dialog has not
    // appeared yet is left to OnDestroy.
    if (!saved_ && dialogSaveScore && dialogSaveScore->activeSelf()) clickSaveScore();
    // A replay of a daily test is a plain test: the day's one result is already in.
    RunSeed::Request(run.seed);
    // The replay takes its settings from the record, and they must be in place before LoadScene.
    // Any mode other than "survival" leads to the TestGame scene.
    GameHelper::SURVIVOR = run.mode == "survival";
    GameHelper::DIFICULTAD = run.difficulty;
    GameHelper::PRACTICE = false;
    engine::SceneManager::LoadScene(GameHelper::SURVIVOR ? "SurvivalGame" : "TestGame");
}

void WinScript::ClickReview() {
    if (!reviewLayer) return;
    // Filled at each opening and before the layer is shown, so it appears with the rows of the
    // latest run.
    FillReviewList(reviewLayer, RunHistory::LastRun());
    reviewLayer->SetActive(true);
}

void WinScript::CloseReview() {
    if (reviewLayer) reviewLayer->SetActive(false);
}

void WinScript::ReturnToMainMenu() {
    // Saves under the name typed so far, as in ClickPlayAgain, before the scene is left.
    if (!saved_ && dialogSaveScore && dialogSaveScore->activeSelf()) clickSaveScore();
    GameHelper::ShowIntestitial();
    engine::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
