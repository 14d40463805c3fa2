// Cogniflux: parses the command line, sets up the services, registers the content and
// scenes, and runs the game.
#include <cstdio>
#include <filesystem>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/ScriptRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "game/modes/Exit.h"
#include "engine/platform/Settings.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"

int main(int argc, char** argv) {
    std::string error;
    auto cl = app::ParseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "cogniflux: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", app::Usage());
        return 0;
    }
    if (cl->prefs) {
        if (!cl->dataDir.empty()) engine::Device::SetDataFolder(cl->dataDir);
        engine::PlayerPrefs::Open(engine::Device::DataFolder() + "/prefs.sqlite");
        for (const auto& e : engine::PlayerPrefs::All()) std::printf("%s\t%s\t%s\n", e.key.c_str(), e.type.c_str(), e.value.c_str());
        return 0;
    }

    if (!cl->leaderboard.empty()) {
        if (!cl->dataDir.empty()) engine::Device::SetDataFolder(cl->dataDir);
        engine::Settings::Load();
        if (const std::string url = app::LeaderboardUrl(*cl); !url.empty()) {
            std::string error;
            auto rows = services::ReadTopTenOnline(url, cl->leaderboard, &error);
            if (!error.empty()) {
                std::fprintf(stderr, "cogniflux: %s\n", error.c_str());
                return 1;
            }
            for (const auto& r : rows) std::printf("%d\t%s\t%s\t%s\n", r.rank, r.name.c_str(), r.score.c_str(), r.id.c_str());
            return 0;
        }
        const std::string path = engine::Device::DataFolder() + "/" + services::EmbeddedLeaderboardBackend::kFileName;
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "cogniflux: no scores have been saved in %s yet\n", engine::Device::DataFolder().c_str());
            return 0;
        }
        std::string error;
        auto rows = services::ReadTopTen(path, cl->leaderboard, &error);
        if (!error.empty()) {
            std::fprintf(stderr, "cogniflux: %s\n", error.c_str());
            return 1;
        }
        for (const auto& r : rows) std::printf("%d\t%s\t%s\t%s\n", r.rank, r.name.c_str(), r.score.c_str(), r.id.c_str());
        return 0;
    }

    app::SetUpServices(*cl);
    engine::AppOptions options;
    options.headless = cl->headless;
    options.fixedStep = cl->fixedStep;
    options.maxSeconds = cl->maxSeconds;
    // A bot that has not finished in time has failed.
    options.maxSecondsExitCode = cl->autoplay ? 3 : 0;
    engine::Application application(options);
    if (!application.Init()) return 1;
    app::RegisterContent();
    app::PrewarmFonts(application.renderer()->scale());
    app::SetUpAds(true);
    app::SetUpLeaderboard(*cl);

    // The back key (Escape, a phone's back button) leaves a screen the way its exit
    // button does; on the menu it closes the game.
    application.onBack = [] {
        if (engine::SceneManager::Current()->name() == "MainMenu") {
            engine::Device::Quit();
        } else if (auto* exit = engine::FindObjectOfType<game::Exit>()) {
            exit->onTouchExit();
        }
    };
    if (cl->autoplay) {
        engine::GameObject* bot = engine::GameObject::Create("Autoplay", engine::SceneManager::Persistent()->root());
        auto* autoplay = bot->AddComponent<app::Autoplay>();
        autoplay->accuracy = cl->accuracy;
        autoplay->Seed(cl->seed.value_or(1));
    }
    if (!cl->script.empty()) {
        engine::GameObject* runner = engine::GameObject::Create("Script", engine::SceneManager::Persistent()->root());
        if (!runner->AddComponent<app::ScriptRunner>()->Load(cl->script)) return 1;
    }
    int code = application.Run(app::FirstScene(*cl));
    engine::SceneManager::UnloadAll();
    app::ShutDownLeaderboard();
    return code;
}
