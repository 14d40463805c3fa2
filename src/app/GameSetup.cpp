#include "app/GameSetup.h"

#include <chrono>
#include <cmath>

#include "content/icons/IconFactory.h"
#include "content/sound/SoundClips.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/FontLibrary.h"
#include "game/core/Palette.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/games/g00_iq/G0_IQPictures.h"
#include "game/games/g00_iq/G0_IQTemplate.h"
#include "game/games/g05_math/G5_MathTemplate.h"
#include "game/modes/PracticeGame.h"
#include "game/scenes/PracticeGameScene.h"
#include "game/scenes/SurvivalGameScene.h"
#include "game/scenes/TestGameScene.h"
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
#include "services/leaderboard/HttpLeaderboardBackend.h"

namespace app {

void SetUpServices(const CommandLine& cl) {
    if (!cl.lang.empty()) engine::Device::SetLanguageOverride(cl.lang);
    engine::Device::SetHeadless(cl.headless);
    if (!cl.dataDir.empty()) engine::Device::SetDataFolder(cl.dataDir);
    const std::string folder = engine::Device::DataFolder();
    engine::Log::OpenFile(folder + "/cogniflux.log");
    engine::PlayerPrefs::Open(folder + "/prefs.sqlite");
    engine::Settings::Load();

    uint64_t seed = cl.seed ? *cl.seed
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    // The help option survives a restart: the menu stores it, and here it is read back.
    game::GameHelper::SHOW_HELP = engine::PlayerPrefs::GetInt("SHOW_HELP", 1) == 1 ? 1 : 0;
    if (cl.difficulty >= 1 && cl.difficulty <= 3) {
        game::GameHelper::DIFICULTAD = cl.difficulty;
        engine::PlayerPrefs::SetInt("DIFICULTAD", cl.difficulty);
    } else {
        game::GameHelper::DIFICULTAD = engine::PlayerPrefs::GetInt("DIFICULTAD", 2);
    }
    // The menu sets the language at its start-up; a mode started directly needs it too.
    game::ApplyLanguage(game::LanguageCodeFor(engine::Device::SystemLanguage()));
}

void RegisterContent() {
    content::RegisterSoundClips();
    content::RegisterIconProvider();
    game::RegisterG0Pictures();

    game::GameCatalogue::Register(0, game::BuildG0_IQTemplate);
    game::GameCatalogue::Register(5, game::BuildG5_MathTemplate);

    engine::SceneManager::RegisterScene("MainMenu", game::BuildMainMenuScene);
    engine::SceneManager::RegisterScene("TestGame", game::BuildTestGameScene);
    engine::SceneManager::RegisterScene("SurvivalGame", game::BuildSurvivalGameScene);
    engine::SceneManager::RegisterScene("PracticeGame", game::BuildPracticeGameScene);
    engine::SceneManager::RegisterScene("ParentalScreen", game::BuildParentalScreenScene);
}

void PrewarmFonts(float canvasScale) {
    using namespace game::palette::type;
    auto& fonts = engine::FontLibrary::Instance();
    for (int size : {small, body, heading, title, score}) {
        int px = std::max(1, static_cast<int>(std::lround(size * canvasScale)));
        for (auto weight : {engine::FontWeight::Regular, engine::FontWeight::Bold}) fonts.Get(engine::FontFace::Latin, px, weight);
    }
}

std::string LeaderboardUrl(const CommandLine& cl) {
    if (!cl.leaderboardUrl.empty()) return cl.leaderboardUrl;
    const std::string url = engine::Settings::GetString("leaderboard.url");
    if (url.empty()) return "";
    if (!services::HttpLeaderboardBackend::IsServiceUrl(url)) {
        engine::Log::Error("settings: leaderboard.url is not an http:// or https:// address; the scores stay on this computer");
        return "";
    }
    return url;
}

void SetUpLeaderboard(const CommandLine& cl) {
    const std::string url = LeaderboardUrl(cl);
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

void ShutDownLeaderboard() {
    // Queued writes finish before the backend goes.
    services::DocumentDatabase::Configure(nullptr);
}

void SetUpAds(bool withCards) {
    static game::HouseAdCards cards;
    static services::PlayerPrefsConsentStore consentStore;
    services::AdsConfig config;
    config.noFill = engine::Settings::GetBool("ads.noFill", false);
    config.presenter = withCards ? &cards : nullptr;
    config.consentStore = &consentStore;
    config.rewardedCountdownSeconds = engine::Settings::GetFloat("ads.rewardCountdownSeconds", 3.0f);
    services::AdsSdk::Configure(config);
}

std::string FirstScene(const CommandLine& cl) {
    using game::GameHelper;
    if (cl.mode == "iq") {
        GameHelper::SURVIVOR = false;
        GameHelper::PRACTICE = false;
        return "TestGame";
    }
    if (cl.mode == "survival") {
        GameHelper::SURVIVOR = true;
        GameHelper::PRACTICE = false;
        return "SurvivalGame";
    }
    if (cl.mode == "practice") {
        GameHelper::SURVIVOR = false;
        GameHelper::PRACTICE = true;
        game::PracticeGame::startWithGame = cl.practiceGame;
        return "PracticeGame";
    }
    return "MainMenu";
}

}  // namespace app
