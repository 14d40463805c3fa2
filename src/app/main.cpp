// Cogniflux: parses the command line, sets up the services, registers the content and
// scenes, and runs the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>


#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "game/core/GameCatalogue.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/core/MiniGame.h"
#include "game/games/g13_word_search/BoardMaker.h"
#include "engine/ui/BackAction.h"
#include "game/core/ExitButton.h"
#include "game/modes/PauseLayer.h"
#include "services/ads/ConsentFlow.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"

namespace {

// The data folder is named after these (<user data>/Quorvel/Cogniflux): renaming either
// would leave every player's saves behind.
constexpr const char* kOrganisation = "Quorvel";
constexpr const char* kGameName = "Cogniflux";

// Lists the registered indices for a message, as in "1, 2, 5". The catalogue has to be filled
// first; with nothing registered the result is empty.
std::string PlayableGames() {
    std::string list;
    for (int k : game::GameCatalogue::Available()) {
        if (!list.empty()) list += ", ";
        list += std::to_string(k);
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Device::SetAppIdentity(kOrganisation, kGameName);
    std::string error;
    auto cl = app::ParseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "cogniflux: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    if (cl->prefs) {
        if (!cl->dataDir.empty()) engine::Device::SetDataFolder(cl->dataDir);
        const std::string path = engine::Device::DataFolder() + "/prefs.sqlite";
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "cogniflux: no preferences have been saved in %s yet\n", engine::Device::DataFolder().c_str());
            return 0;
        }
        if (!engine::PlayerPrefs::Open(path, engine::PlayerPrefs::OpenMode::ReadOnly)) {
            std::fprintf(stderr, "cogniflux: %s cannot be read (see the log line above)\n", path.c_str());
            return 1;
        }
        for (const auto& e : engine::PlayerPrefs::All()) std::printf("%s\t%s\t%s\n", e.key.c_str(), e.type.c_str(), e.value.c_str());
        if (engine::PlayerPrefs::IsReadOnly()) {
            std::fprintf(stderr, "cogniflux: %s cannot be written: the game cannot keep new saves there\n", path.c_str());
            return 1;
        }
        return 0;
    }

    if (!cl->makeBoards.empty()) {
        // One byte over the limit is enough for the board maker to refuse the request.
        auto readRequest = [](std::istream& in) {
            std::string text(game::wordsearch::kMaxRequestBytes + 1, '\0');
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<std::size_t>(in.gcount()));
            return text;
        };
        std::string request;
        if (cl->makeBoards == "-") {
            request = readRequest(std::cin);
        } else {
            std::ifstream in(cl->makeBoards, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cogniflux: --make-boards: cannot read %s\n", cl->makeBoards.c_str());
                return 2;
            }
            request = readRequest(in);
        }
        return game::wordsearch::MakeBoards(request, std::cout, std::cerr);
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
        bool writable = false;
        auto rows = services::ReadTopTen(path, cl->leaderboard, &error, &writable);
        if (!error.empty()) {
            std::fprintf(stderr, "cogniflux: %s\n", error.c_str());
            return 1;
        }
        for (const auto& r : rows) std::printf("%d\t%s\t%s\t%s\n", r.rank, r.name.c_str(), r.score.c_str(), r.id.c_str());
        if (!writable) {
            std::fprintf(stderr, "cogniflux: %s cannot be written: the game cannot keep new scores there\n", path.c_str());
            return 1;
        }
        return 0;
    }

    if (cl->game >= 0 && !app::IsGameInThisBuild(cl->game)) {
        std::fprintf(stderr, "cogniflux: --game %d: this build has no game %d\n", cl->game, cl->game);
        return 2;
    }

    app::SetUpServices(*cl);
    engine::AppOptions options;
    options.title = kGameName;
    options.headless = cl->headless;
    options.fixedStep = cl->fixedStep;
    options.maxSeconds = cl->maxSeconds;
    options.width = cl->windowWidth;
    options.height = cl->windowHeight;
    options.renderer = cl->renderer;
    // A bot that has not finished in time has failed.
    options.maxSecondsExitCode = cl->autoplay ? 3 : 0;
    engine::Application application(options);
    if (!application.Init()) return 1;
    // Destroyed before the application, on every way out of here: the content workers
    // use SDL_ttf and the mixer's clips, which the application closes.
    struct ContentWorkers {
        ~ContentWorkers() { app::StopContentWorkers(); }
    } contentWorkers;
    app::RegisterContent();
    if (cl->practiceGame >= 0 && !game::GameCatalogue::Exists(cl->practiceGame)) {
        std::fprintf(stderr, "cogniflux: --practice-game %d: that game is not in this build yet (playable: %s)\n",
                     cl->practiceGame, PlayableGames().c_str());
        return 2;
    }
    app::PrewarmFonts(application.renderer()->scale());
    app::SetUpAds(true);
    app::SetUpLeaderboard(*cl);

    // The back key (Escape, a phone's back button) closes the top-most card, dialog or
    // layer, else leaves the screen the way its exit button does; only the bare main
    // menu closes the game.
    application.onBack = [] {
        if (engine::HandleBack()) return;
        if (engine::SceneManager::Current()->name() == "MainMenu") {
            engine::Device::Quit();
        } else if (auto* exit = engine::FindObjectOfType<game::ExitButton>()) {
            exit->Leave();
        }
    };
    // The number keys pick the answer cards of the game being played.
    engine::KeyboardFocus::Instance().onDigit = [](int digit) {
        auto* mini = engine::FindObjectOfType<game::MiniGame>();
        if (!mini || !mini->AcceptsInput()) return false;
        const std::vector<engine::GameObject*> cards = mini->AnswerCards();
        if (digit > static_cast<int>(cards.size())) return false;
        engine::EventSystem::Instance().Tap(cards[digit - 1]->transform()->WorldRect().center());
        return true;
    };
    // A window that goes away pauses the running mode; automation keeps its own pace.
    if (!cl->autoplay && cl->script.empty()) application.onWindowAway = [] { game::PauseLayer::PauseRunningGame(); };
    // Consent comes before the first ad: a mode started directly asks as the menu would.
    std::shared_ptr<services::ConsentFlow> consent;
    const std::string firstScene = app::FirstScene(*cl);
    if (firstScene != "MainMenu") {
        consent = services::ConsentFlow::Create(engine::Settings::GetStringList("ads.testDevices"));
        consent->Start();
    }
    if (cl->autoplay) {
        engine::GameObject* bot = engine::GameObject::Create("Autoplay", engine::SceneManager::Persistent()->root());
        auto* autoplay = bot->AddComponent<app::Autoplay>();
        autoplay->accuracy = cl->accuracy;
        autoplay->keysOnly = cl->autoplayKeys;
        autoplay->Seed(cl->botSeed);
    }
    if (!cl->script.empty()) {
        engine::GameObject* runner = engine::GameObject::Create("Script", engine::SceneManager::Persistent()->root());
        if (!runner->AddComponent<app::ScriptRunner>()->Load(cl->script)) return 1;
    }
    int code = application.Run(firstScene);
    // Unloading may still save a score (a results screen left with its dialog open).
    engine::SceneManager::UnloadAll();
    app::WaitForLeaderboardSaves(2.0);
    app::ShutDownLeaderboard();
    return code;
}
