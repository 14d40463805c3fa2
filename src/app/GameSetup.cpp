/*
 * Carries a parsed CommandLine into the engine, the game's static state and the services, and
 * names the scene to open first. SetUpServices comes before SetUpLeaderboard and SetUpAds, which
 * read the settings it loads and, for the leaderboard, the data folder it sets. RegisterContent
 * ties scene names to builders, and FirstScene returns one of those names after setting the static
 * fields for its mode. One table of games feeds the catalogue and the index checks. When quitting,
 * WaitForLeaderboardSaves gives pending saves some time before ShutDownLeaderboard removes the
 * backend.
 */
#include "app/GameSetup.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "content/icons/IconFactory.h"
#include "content/mascot/MascotPictures.h"
#include "content/pictures/PicturePool.h"
#include "content/scenery/SceneryPictures.h"
#include "content/sound/SoundClips.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/core/Palette.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/RunSeed.h"
#include "game/scores/DailyTest.h"
#include "game/scores/OnlineLeaderboard.h"
#include "game/scores/RunHistory.h"
#include "game/games/g00_picture_sequences/PictureSequencesInfo.h"
#include "game/games/g01_two_shapes/TwoShapesInfo.h"
#include "game/games/g02_matching/MatchingInfo.h"
#include "game/games/g03_most_frequent_number/MostFrequentNumberInfo.h"
#include "game/games/g04_picture_reveal/PictureRevealInfo.h"
#include "game/games/g05_mental_arithmetic/MentalArithmeticInfo.h"
#include "game/games/g06_hidden_objects/HiddenObjectsInfo.h"
#include "game/games/g07_cube_tower/CubeTowerInfo.h"
#include "game/games/g08_picture_slice/PictureSliceInfo.h"
#include "game/games/g09_water_colours/WaterColoursInfo.h"
#include "game/games/g10_same_picture/SamePictureInfo.h"
#include "game/games/g11_picture_detail/PictureDetailInfo.h"
#include "game/games/g12_memory_grid/MemoryGridInfo.h"
#include "game/games/g13_word_search/WordSearchInfo.h"
#include "game/modes/PracticeMode.h"
#include "game/modes/IqTestMode.h"
#include "game/scenes/PracticeScene.h"
#include "game/scenes/SurvivalScene.h"
#include "game/scenes/IqTestScene.h"
#include "game/shell/ParentalScreen.h"
#include "game/shell/HouseAdCards.h"
#include "game/core/LocalizationText.h"
#include "game/scenes/MainMenuScene.h"
#include "game/shell/MainMenu.h"
#include "game/core/SystemLanguage.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/PlayerPrefsConsentStore.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/leaderboard/LeaderboardStore.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"

namespace app {

// The order matters: overrides go to Device first, then the files open in the folder it reports,
// and only then are preferences read.
void SetUpServices(const CommandLine& cl) {
    if (!cl.lang.empty()) engine::Device::SetLanguageOverride(cl.lang);
    engine::Device::SetHeadless(cl.headless);
    // Must come before DataFolder() is read, since the log, the preferences and the run history
    // all take their paths from that one result.
    if (!cl.dataDir.empty()) engine::Device::SetDataFolder(cl.dataDir);
    const std::string folder = engine::Device::DataFolder();
    engine::Log::OpenFile(folder + "/cogniflux.log");
    engine::PlayerPrefs::Open(folder + "/prefs.sqlite");
    game::RunHistory::Open(folder + "/" + game::RunHistory::kFileName);
    engine::Settings::Load();
    // Before anything may reach the leaderboard service: the parents may have turned it off.
    game::OnlineLeaderboard::Apply();

    // Without --seed the steady clock's tick count is used, so runs differ.
    uint64_t seed = cl.seed ? *cl.seed
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);
    // Whether the seed was asked for is passed separately, because the number can't show it: even
    // 0 may have been typed.
    game::RunSeed::SetProcessSeed(seed, cl.seed.has_value());
    if (!cl.dailyDate.empty()) game::DailyTest::SetDateOverride(cl.dailyDate);

    // The help option survives a restart: the menu stores it, and here it is read back.
    game::GameHelper::showHelp = engine::PlayerPrefs::GetInt("SHOW_HELP", 1) == 1 ? 1 : 0;
    // With nothing stored the mascot is on, and any stored value but 0 keeps it on.
    game::GameHelper::showMascot = engine::PlayerPrefs::GetInt("SHOW_MASCOT", 1) != 0;
    // With --difficulty 3 the 3 is also stored, so the next start without the option plays at 3 as
    // well. The default of 0 fails this test and leads to the stored value, or to 2 in a fresh
    // store.
    if (cl.difficulty >= 1 && cl.difficulty <= 3) {
        game::GameHelper::difficulty = cl.difficulty;
        engine::PlayerPrefs::SetInt("DIFICULTAD", cl.difficulty);
    } else {
        game::GameHelper::difficulty = engine::PlayerPrefs::GetInt("DIFICULTAD", 2);
    }
    // The menu sets the language at its start-up; a mode started directly needs it too.
    game::ApplyLanguage(game::LanguageCodeFor(engine::Device::SystemLanguage()));
}

namespace {
// Every mini-game of this build, one line each (and the include of its info above).
const game::GameInfo& (*const kGames[])() = {
    game::PictureSequencesInfo,
    game::TwoShapesInfo,
    game::MatchingInfo,
    game::MostFrequentNumberInfo,
    game::PictureRevealInfo,
    game::MentalArithmeticInfo,
    game::HiddenObjectsInfo,
    game::CubeTowerInfo,
    game::PictureSliceInfo,
    game::WaterColoursInfo,
    game::SamePictureInfo,
    game::PictureDetailInfo,
    game::MemoryGridInfo,
    game::WordSearchInfo,
};
}  // namespace

// The table holds functions, not objects, so no info is asked for until a call such as this one.
void RegisterGames() {
    for (auto info : kGames) game::GameCatalogue::Register(info());
}

// Compares the index each info carries, not its place in the table, so the lines of the table may
// stand in any order.
bool IsGameInThisBuild(int index) {
    for (auto info : kGames) {
        if (info().index == index) return true;
    }
    return false;
}

// One more than the highest index, not the number of lines: indices 0, 1 and 5 would give 6.
// IsGameInThisBuild tells whether a number below that belongs to a game.
int GamesInThisBuild() {
    int count = 0;
    for (auto info : kGames) count = std::max(count, info().index + 1);
    return count;
}

void RegisterContent() {
    // The colours the engine draws by itself: the window under every screen, the focus ring.
    engine::Renderer::SetBackdrop(game::palette::backgroundTop, game::palette::backgroundBottom);
    // Set on the shared instance, so it holds for every screen.
    engine::KeyboardFocus::Instance().ringColor = game::palette::primary;
    content::StartSoundClips();
    content::RegisterIconProvider();
    content::RegisterMascotProvider();
    content::RegisterSceneryProvider();
    RegisterGames();

    // The board pictures are drawn on a worker when a mode opens, not at start-up (nor
    // when a game registers: tests register games without wanting a thread). The menus
    // never show them, and a mode's loading cover leaves the worker seconds for them.
    auto drawingPictures = [](engine::SceneManager::Builder build) {
        // build is captured by value because the parameter is gone by the time the scene opens.
        // PrepareAll runs at each opening, ahead of the builder, so drawing is requested before
        // the scene is put together.
        return [build](engine::Scene& scene) {
            content::PicturePool::PrepareAll();
            build(scene);
        };
    };
    // These names are plain strings that FirstScene repeats; renaming one here means renaming it
    // there. The menu and the parental screen go in without the picture wrapper.
    engine::SceneManager::RegisterScene("MainMenu", game::BuildMainMenuScene);
    engine::SceneManager::RegisterScene("TestGame", drawingPictures(game::BuildIqTestScene));
    engine::SceneManager::RegisterScene("SurvivalGame", drawingPictures(game::BuildSurvivalScene));
    engine::SceneManager::RegisterScene("PracticeGame", drawingPictures(game::BuildPracticeScene));
    engine::SceneManager::RegisterScene("ParentalScreen", game::BuildParentalScreenScene);
}

// The counterpart of RegisterContent for quitting: it ends the picture drawing begun by a mode's
// scene and the sound work begun at registration.
void StopContentWorkers() {
    content::PicturePool::StopPreparing();
    content::FinishSoundClips();
}

// Asks for five text sizes in two weights, ten fonts in all, and only in the Latin face; other
// faces aren't requested here.
void PrewarmFonts(float canvasScale) {
    using namespace game::palette::type;
    auto& fonts = engine::FontLibrary::Instance();
    for (int size : {small, body, heading, title, score}) {
        // Sizes are scaled to whole pixels: 24 at a scale of 1.5 asks for 36. A very small scale
        // would round to 0, so 1 is the least.
        int px = std::max(1, static_cast<int>(std::lround(size * canvasScale)));
        for (auto weight : {engine::FontWeight::Regular, engine::FontWeight::Bold}) fonts.Get(engine::FontFace::Latin, px, weight);
    }
}

// The command line wins over the setting. An empty result means no service, and SetUpLeaderboard
// then takes the embedded backend.
std::string LeaderboardUrl(const CommandLine& cl) {
    if (!cl.leaderboardUrl.empty()) return cl.leaderboardUrl;
    const std::string url = engine::Settings::GetString("leaderboard.url");
    if (url.empty()) return "";
    // The command line's address was checked by the parser; the setting is checked only here, and
    // a bad one must not keep the game from starting.
    if (!services::HttpLeaderboardBackend::IsServiceUrl(url)) {
        engine::Log::Error("settings: leaderboard.url is not an http:// or https:// address; the scores stay on this computer");
        return "";
    }
    return url;
}

void SetUpLeaderboard(const CommandLine& cl) {
    const std::string url = LeaderboardUrl(cl);
    // The embedded backend keeps its file in the data folder, so --data-dir separates the scores
    // of different runs as well.
    if (url.empty()) {
        services::DocumentDatabase::Configure(std::make_unique<services::EmbeddedLeaderboardBackend>(
            engine::Device::DataFolder() + "/" + services::EmbeddedLeaderboardBackend::kFileName));
        return;
    }
    services::HttpLeaderboardBackend::Options options;
    options.baseUrl = url;
    options.dataFolder = engine::Device::DataFolder();
    services::DocumentDatabase::Configure(std::make_unique<services::HttpLeaderboardBackend>(options));
}

// Returns true once no save is pending, false when the time runs out first. With 0 seconds it
// doesn't wait and just reports the state.
bool WaitForLeaderboardSaves(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (services::LeaderboardStore::PendingSaves() > 0 && std::chrono::steady_clock::now() < deadline) {
        // This loop holds up its caller, so work queued for the main thread has to be run from
        // inside it. The short sleep keeps the wait from using a whole core.
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Counted again because the loop ends for either of two reasons; a save that finishes right at
    // the deadline still counts as done.
    if (services::LeaderboardStore::PendingSaves() == 0) return true;
    engine::Log::Warning("Quitting with a leaderboard save still on its way after " + std::to_string(seconds) + " s");
    return false;
}

void ShutDownLeaderboard() {
    // Queued writes finish before the backend goes.
    services::DocumentDatabase::Configure(nullptr);
}

// The config holds bare pointers to the cards and the consent store. Both are static so that they
// outlive this call, and later calls hand over the same two objects.
void SetUpAds(bool withCards) {
    static game::HouseAdCards cards;
    static services::PlayerPrefsConsentStore consentStore;
    services::AdsConfig config;
    config.noFill = engine::Settings::GetBool("ads.noFill", false);
    // Without cards the presenter is null, while the consent store is passed either way.
    config.presenter = withCards ? &cards : nullptr;
    config.consentStore = &consentStore;
    config.rewardedCountdownSeconds = engine::Settings::GetFloat("ads.rewardCountdownSeconds", 3.0f, 0.0f, 30.0f);
    services::AdsSdk::Configure(config);
}

// Sets the static fields before the scene is built, so call it before opening the scene it names.
std::string FirstScene(const CommandLine& cl) {
    using game::GameHelper;
    // "--game 3" with no mode also comes here and sets onlyGame to 3; a plain "--mode iq" sets it
    // to -1, the value for no single game.
    if (cl.mode == "iq" || cl.game >= 0) {
        GameHelper::survival = false;
        GameHelper::practice = false;
        game::IqTestMode::onlyGame = cl.game;
        return "TestGame";
    }
    if (cl.mode == "daily") {
        // The daily test uses the same scene as the IQ test; what sets it apart is this call,
        // which has to come before the scene opens.
        game::DailyTest::Prepare();
        return "TestGame";
    }
    if (cl.mode == "survival") {
        GameHelper::survival = true;
        GameHelper::practice = false;
        return "SurvivalGame";
    }
    if (cl.mode == "practice") {
        GameHelper::survival = false;
        GameHelper::practice = true;
        // Stays -1 when no --practice-game was given.
        game::PracticeMode::startWithGame = cl.practiceGame;
        return "PracticeGame";
    }
    // Reached when neither a mode nor a game was given.
    return "MainMenu";
}

}  // namespace app
