/*
 * Takes pictures of the screen and hands them to the share sheet. The two capture coroutines ask
 * for a redraw, wait for that frame to end, read its pixels into a PNG in the data folder and
 * share the file only if it was written. The area capture also shows its own card for the shot and
 * hides it afterwards. The message is put together from shared game state at the moment of
 * sharing.
 */
#include "game/results/ResultSharing.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/render/ShapingBudget.h"
#include "engine/platform/Device.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "game/core/GameHelper.h"
#include "game/results/ResultsScreen.h"
#include "game/scores/RunHistory.h"
#include "game/scores/ScoreWidgets.h"
#include "game/core/LocalizationText.h"
#include "services/share/ShareSheet.h"

namespace game {
namespace {

std::string DataFile(const char* name) { return engine::Device::DataFolder() + "/" + name; }

// Holds the whole file in memory between reading and writing. False means the source could not be
// opened or the write failed.
bool CopyFileAtomic(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        engine::Log::Warning("ResultSharing: cannot read " + from + " back; " + to + " not written");
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::Device::WriteFileAtomic(to, bytes.data(), bytes.size());
}

}  // namespace

void ResultSharing::Start() {
    if (shareControls) shareControls->SetActive(true);
}

void ResultSharing::ShareCaptureArea() { StartCoroutine(CaptureAreaThenShare()); }

void ResultSharing::ShareWholeScreen() { StartCoroutine(CaptureScreenThenShare()); }

// Difficulty 2 turns badge "2" on and "1" and "3" off; a number outside 1 to 3 leaves all three
// off.
void ResultSharing::ShowCaptureArea(int difficulty) {
    if (!captureArea) return;
    captureArea->SetActive(true);
    // Only the badge of the current difficulty: the others would cover it in the picture.
    for (const char* badge : {"1", "2", "3"}) {
        if (engine::GameObject* b = captureArea->Find(std::string("diff/") + badge)) {
            b->SetActive(std::to_string(difficulty) == badge);
        }
    }
}

// The order matters: show the area, let a frame be drawn with it, read the pixels, then hide it.
// Reading before the second wait would catch a frame without the card.
engine::Sequence ResultSharing::CaptureAreaThenShare() {
    co_await engine::EndOfFrame();
    const std::string destination = DataFile("ScreenShot.png");
    ShowCaptureArea(GameHelper::difficulty);
    engine::Redraw::Request();  // the next frame must be drawn with the area shown
    engine::ShapingBudget::RequireCompleteFrame();
    co_await engine::EndOfFrame();

    // Failures are only noted here instead of returning, so that every path reaches the lines
    // below that hide the area again.
    bool captured = false;
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!captureArea) {
        engine::Log::Warning("ResultSharing: no capture area; nothing shared");
    } else if (!renderer) {
        engine::Log::Warning("ResultSharing: nothing is drawn (no renderer); nothing shared");
    } else {
        // The area's own rectangle, wherever it sits on the screen.
        const SDL_Rect area = renderer->ToPixels(captureArea->transform()->WorldRect());
        captured = engine::ScreenCapture::CaptureToPNG(renderer->sdl(), area, destination);
        if (!captured) engine::Log::Warning("ResultSharing: the capture failed; nothing shared");
    }
    co_await engine::EndOfFrame();

    if (captureArea) captureArea->SetActive(false);
    if (captured) SharePicture(destination);
}

// Nothing is shown for this capture, so one wait is enough and the early exits have nothing to
// undo.
engine::Sequence ResultSharing::CaptureScreenThenShare() {
    engine::Redraw::Request();  // the frame read below must be a drawn one
    engine::ShapingBudget::RequireCompleteFrame();
    co_await engine::EndOfFrame();
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer) {
        engine::Log::Warning("ResultSharing: nothing is drawn (no renderer); nothing shared");
        co_return;
    }
    const std::string first = DataFile("ScreenShot1.png"), second = DataFile("ScreenShot2.png");
    const SDL_Rect screen{0, 0, renderer->outputWidth(), renderer->outputHeight()};
    // The copy is tried only after a successful capture. The second picture is a byte copy of the
    // first, not another shot.
    if (!engine::ScreenCapture::CaptureToPNG(renderer->sdl(), screen, first) || !CopyFileAtomic(first, second)) {
        engine::Log::Warning("ResultSharing: the screen capture failed; nothing shared");
        co_return;
    }
    SharePictures({first, second});
}

// Reads the shared score, the game mode and the last recorded run when called, so those must still
// describe the result on screen.
std::string ResultSharing::ShareMessage() {
    // Written as the results screen and the shared picture write it: "18,08" in Spanish.
    const std::string score = FormatScore(ResultsScreen::sharedScore);
    std::string mode = LocalizationText::GetText(GameHelper::survival ? "menu_survival" : "menu_iqtest");
    // A daily result names its day, so friends know which test to play.
    const RunRecord& run = RunHistory::LastRun();
    // Only a run outside survival that carries a daily date gets this wording: the daily test's
    // name, a space, then the date as stored.
    if (!GameHelper::survival && !run.dailyDate.empty()) mode = LocalizationText::GetText("daily_test") + " " + run.dailyDate;
    // No space is added between the score, the first text and the mode, or before the web page, so
    // the translations must bring their own.
    return score + LocalizationText::GetText("msg_share1") + mode + "\n" + LocalizationText::GetText("msg_share2") +
           "\n" + LocalizationText::GetText("msg_share3") + engine::Settings::GetString("web.page");
}

void ResultSharing::SharePicture(const std::string& path) {
    services::ShareSheet::Instance().ShareFile(path, kContentType, ShareMessage(),
                                               engine::Settings::GetString("share.title", "Cogniflux"));
}

void ResultSharing::SharePictures(const std::vector<std::string>& paths) {
    services::ShareSheet::Instance().ShareFiles(paths, kContentType, "",
                                                engine::Settings::GetString("share.multipleTitle", "Cogniflux"));
}

void ResultSharing::ShareText() {
    services::ShareSheet::Instance().ShareText("Share Message", engine::Settings::GetString("share.textTitle", "Cogniflux"));
}

}  // namespace game
