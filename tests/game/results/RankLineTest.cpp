// Where the score stands on the results screen, against the leaderboard service on
// loopback: the service's share of players while it answers, the player's own place in
// the history while it is down, and the history alone, with nothing sent (the service's
// request log says so), while the online leaderboard is off; and the texts in every
// language, ordinals included.
#include "game/results/RankLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "game/core/TextFormat.h"
#include "game/core/UiKit.h"
#include "game/modes/IqTestMode.h"
#include "game/results/ResultsLayer.h"
#include "game/results/ResultsScreen.h"
#include "game/scores/OnlineLeaderboard.h"
#include "game/scores/RunHistory.h"
#include "game/support/GameTest.h"
#include "server/ServiceFixture.h"
#include "server/Tokens.h"
#include "services/ads/AdsSdk.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"
#include "services/leaderboard/LeaderboardStore.h"
#include "support/World.h"

namespace {

using game::GameHelper;
using game::ResultsScreen;
using game::RunHistory;

// Simulated seconds per frame. A limit of 10 passed to StepUntil with this step is about 200
// frames.
constexpr float kDt = 0.05f;

// Runs the real results layer against a real HTTP service on loopback. SetUp gives the service
// four other players and the local history two runs; RankShown then adds the run under test and
// reads the line that appears. The online setting, the history and the configured backend are
// global state, so TearDown puts them back for the next test.
class RankLineTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        services::AdsSdk::Configure({});
        engine::PlayerPrefs::DeleteAll();
        RunHistory::DeleteAll();
        server::ServiceOptions options;
        options.writesPerMinute = 0;
        // Requests() reads this log, and without it the tests could not tell whether anything was
        // sent.
        options.logRequests = true;
        service_ = std::make_unique<servertest::RunningService>(
            std::make_unique<server::SqliteStorage>((dir_.Path() / "service.sqlite").string(), 2), options);
        // Four other players' bests: 50, 100, 150, 200.
        std::string error;
        // The bests go straight into the storage and not over HTTP, so this seeding leaves no
        // request in the log that the switched-off test expects to be empty.
        for (int i = 1; i <= 4; ++i) {
            const std::string device = "other" + std::to_string(i);
            ASSERT_EQ(service_->Storage().RegisterDevice(device, server::HashToken(device), error), server::StorageStatus::Ok);
            bool stored = false;
            server::StoredDocument best;
            ASSERT_EQ(service_->Storage().KeepBest("leaderboard2", device, server::HashToken(device), "P", 50.0 * i, stored, best, error),
                      server::StorageStatus::Ok);
        }
        services::HttpLeaderboardBackend::Options client;
        client.baseUrl = service_->Url();
        client.dataFolder = dir_.Path().string();
        client.connectTimeout = std::chrono::milliseconds(500);
        client.totalTimeout = std::chrono::milliseconds(2000);
        services::DocumentDatabase::Configure(std::make_unique<services::HttpLeaderboardBackend>(client));
        // The player's earlier runs at normal difficulty: 100 and 150.
        for (float score : {100.0f, 150.0f}) {
            // The record's difficulty is left at its default, which has to match the 2 that
            // RankShown sets; otherwise these two runs would not count towards the "of 3" the
            // tests expect.
            game::RunRecord run;
            run.mode = "iq";
            run.score = score;
            ASSERT_TRUE(RunHistory::Append(run));
        }
    }
    void TearDown() override {
        // The screen goes first and its pending saves are waited for while the service still
        // exists. Only then is the backend removed, and the service last, so no save is left
        // running against something already destroyed.
        world_.NewScene("Empty");
        world_.StepUntil([] { return services::LeaderboardStore::PendingSaves() == 0; }, 10, kDt);
        services::DocumentDatabase::Configure(nullptr);
        // One test switches this off, and the setting would otherwise carry over into the next.
        game::OnlineLeaderboard::SetOn(true);
        engine::PlayerPrefs::DeleteAll();
        RunHistory::DeleteAll();
        service_.reset();
        GameTest::TearDown();
    }

    // The results of an IQ test that scored 120, recorded as a mode records it, until the
    // rank line says something.
    std::string RankShown() {
        world_.NewScene("Results", [this](engine::Scene&) {
            layer_ = game::BuildResultsLayer(game::ui::Fill(nullptr, "Canvas"));
            // The layer is built inactive so that difficulty, score and history are all in place
            // before activation lets the screen read them.
            layer_->SetActive(false);
        });
        GameHelper::difficulty = 2;
        game::IqTestMode::score = 120;
        // Recorded before the layer is shown, so the place counts this run too: among 150, 120 and
        // 100 it is the 2nd of 3.
        RunHistory::RecordFinishedRun("iq", 2, 120);
        layer_->SetActive(true);
        engine::Text* line = layer_->GetComponent<ResultsScreen>()->rankLine->label;
        world_.StepUntil(
            [&] {
                // Frames run on simulated time while the service answers in real time; the short
                // sleep gives its threads a chance to work between frames.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !line->text().empty();
            },
            10, kDt);
        // If the time runs out the text is still empty, and the caller's comparison fails on that.
        return line->text();
    }
    // The requests the service answered for the game (its request log).
    std::vector<std::string> Requests() {
        std::vector<std::string> seen;
        for (const std::string& line : service_->Log()) {
            // Searching backwards from position 0 is a prefix test. Log lines that do not start
            // with one of these methods are left out.
            if (line.rfind("GET ", 0) == 0 || line.rfind("PUT ", 0) == 0 || line.rfind("POST ", 0) == 0) seen.push_back(line);
        }
        return seen;
    }
    // Matches part of a line, so the text passed in may also cover what follows the path, such as
    // the status.
    bool Asked(const std::string& path) {
        for (const std::string& line : Requests()) {
            if (line.find(path) != std::string::npos) return true;
        }
        return false;
    }

    // Declared before the service and the world, so the folder is destroyed after both and
    // outlives the files they use.
    servertest::ScratchDir dir_;
    std::unique_ptr<servertest::RunningService> service_;
    testsupport::World world_;
    engine::GameObject* layer_ = nullptr;
};

TEST_F(RankLineTest, WithTheServiceUpTheShareOfPlayersComesFromItsCount) {
    // Two of the four stored bests, 150 and 200, are higher than 120, which leaves 2 of 4, or 50
    // %.
    EXPECT_EQ(RankShown(), "Better than 50 % of players") << "100 and 50 of four are not above 120";
    // The trailing 200 is the logged status, so this also proves that the service answered the
    // count and the line did not come from a fallback.
    EXPECT_TRUE(Asked("/v1/collections/leaderboard2/rank?score=120 200"));
}

TEST_F(RankLineTest, WithTheServiceDownThePlaceAmongTheirOwnRunsIsShown) {
    // Stopped before the screen opens, so its request finds no service and the line has to come
    // from the history.
    service_->Stop();
    EXPECT_EQ(RankShown(), "Your 2nd best of 3");
}

TEST_F(RankLineTest, WithTheOnlineLeaderboardOffNothingIsSentAndTheHistoryAnswers) {
    game::OnlineLeaderboard::SetOn(false);
    EXPECT_EQ(RankShown(), "Your 2nd best of 3");
    world_.StepSeconds(6, kDt);  // the top ten and the rest of the screen had their turn
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Requests().empty()) << Requests().front();
}

// This test has no fixture, so it resets the game state itself at both ends.
TEST(RankTextTest, EveryLanguageWritesItsOwnShareOrdinalAndPlace) {
    gametest::ResetGameState();
    using game::RankLine;
    const struct {
        const char* language;
        const char* world;    // 73 % (higher 27 of 100)
        const char* third;    // 3rd of 41
        const char* eleventh; // 11th of 41
    } cases[] = {
        {"EN", "Better than 73 % of players", "Your 3rd best of 41", "Your 11th best of 41"},
        {"ES", "Mejor que el 73 % de los jugadores", "Tu 3.ª mejor puntuación de 41", "Tu 11.ª mejor puntuación de 41"},
        {"FR", "Meilleur que 73 % des joueurs", "Votre 3e meilleur score sur 41", "Votre 11e meilleur score sur 41"},
        {"AL", "Besser als 73 % der Spieler", "Dein 3.-bestes Ergebnis von 41", "Dein 11.-bestes Ergebnis von 41"},
        {"RU", "Лучше, чем у 73 % игроков", "Ваш 3-й лучший результат из 41", "Ваш 11-й лучший результат из 41"},
        {"TU", "Oyuncuların %73 kadarından daha iyi", "41 sonuç arasında 3. en iyi sonucun", "41 sonuç arasında 11. en iyi sonucun"},
        {"IN", "73% खिलाड़ियों से बेहतर", "41 में से आपका तीसरा सबसे अच्छा स्कोर", "41 में से आपका 11वाँ सबसे अच्छा स्कोर"},
        {"JA", "プレイヤーの73%より上", "41回中3番目に良い記録", "41回中11番目に良い記録"},
        {"EG", "أفضل من 73٪ من اللاعبين", "المركز رقم 3 بين نتائجك الـ41", "المركز رقم 11 بين نتائجك الـ41"},
    };
    for (const auto& c : cases) {
        game::ApplyLanguage(c.language);
        // The pair is players with a higher score, then all players: 27 of 100 higher gives 73 %.
        // A missing value turns into an empty string and so fails as a plain mismatch.
        EXPECT_EQ(RankLine::WorldText({27, 100}).value_or(""), c.world) << c.language;
        // The first argument counts the better runs, so it is one less than the place: 2 gives the
        // 3rd, 10 the 11th.
        EXPECT_EQ(RankLine::HistoryText(2, 41), c.third) << c.language;
        EXPECT_EQ(RankLine::HistoryText(10, 41), c.eleventh) << c.language;
    }
    // The loop ends in the table's last language, and the expectations below are in English.
    game::ApplyLanguage("EN");
    // English ordinals past the teens, and the lines without one.
    const std::pair<int, const char*> ordinals[] = {{1, "1st"}, {2, "2nd"}, {4, "4th"}, {12, "12th"}, {13, "13th"},
                                                    {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}};
    // 11 to 13 take "th" in every hundred, so 111 is "111th" although 101 is "101st".
    for (const auto& [n, text] : ordinals) EXPECT_EQ(game::Ordinal(n), text);
    // With no better run the ordinal is dropped, and a history of a single run has a text of its
    // own.
    EXPECT_EQ(RankLine::HistoryText(0, 41), "Your best of 41");
    EXPECT_EQ(RankLine::HistoryText(0, 1), "Your first result at this level");
    EXPECT_EQ(RankLine::WorldText({0, 3}).value_or(""), "Better than 100 % of players");
    // One of three is 33.3 %, shown as 33.
    EXPECT_EQ(RankLine::WorldText({2, 3}).value_or(""), "Better than 33 % of players") << "rounded down, never up";
    EXPECT_FALSE(RankLine::WorldText({0, 0})) << "no players, no share";
    gametest::ResetGameState();
}

}  // namespace
