#include "game/scores/LocalScoreTable.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/UserText.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameHelper.h"

namespace game {

LocalScoreTable LocalScoreTable::Current() { return LocalScoreTable(GameHelper::difficulty, GameHelper::survival); }

LocalScoreTable::LocalScoreTable(int difficulty, bool survival) : namePrefix_("ScoreName"), pointsPrefix_("ScorePoints") {
    if (difficulty >= 1 && difficulty <= 3) {
        std::string suffix = "_Dif" + std::to_string(difficulty);
        namePrefix_ += suffix;
        pointsPrefix_ += suffix;
    }
    if (survival) {
        namePrefix_ += "_SURV";
        pointsPrefix_ += "_SURV";
    }
}

std::vector<LocalScoreTable::Entry> LocalScoreTable::ReadAll() const {
    std::vector<Entry> entries;
    for (int p = 0; p < kSize; ++p) {
        entries.push_back({engine::PlayerPrefs::GetFloat(pointsPrefix_ + std::to_string(p), 0.0f),
                           engine::PlayerPrefs::GetString(namePrefix_ + std::to_string(p), "")});
    }
    return entries;
}

int LocalScoreTable::PositionFor(float points) const {
    for (int p = 0; p < kSize; ++p) {
        if (engine::PlayerPrefs::GetFloat(pointsPrefix_ + std::to_string(p), 0.0f) < points) return p;
    }
    return -1;
}

namespace {

// With COGNIFLUX_SAVE_MARKERS set, the insert writes "save-marker begin|end <ns>" lines
// (wall clock) to stderr as its transaction starts and once it has committed, so that a
// tool killing the game during the save (tools/kill-saves) can time its kills.
void SaveMarker(const char* what) {
    static const bool enabled = std::getenv("COGNIFLUX_SAVE_MARKERS") != nullptr;
    if (!enabled) return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "save-marker %s %lld\n", what, static_cast<long long>(ns));
    std::fflush(stderr);
}

}  // namespace

std::string LocalScoreTable::Insert(float points, const std::string& name) const {
    const std::string cleaned = engine::UserText::CleanName(name, kNameCharacters);
    const std::string stored = engine::UserText::IsInvisible(cleaned) ? "Player" : cleaned;
    {
        // One transaction: after a crash at any moment the table is as it was before the
        // insert or as it is after it, never a row twice or a score without its name; and
        // a second game saving at the same moment waits for this one, then inserts into
        // the table this one left.
        engine::PlayerPrefs::Transaction transaction;
        SaveMarker("begin");
        const int position = PositionFor(points);
        for (int q = kSize - 2; position >= 0 && q >= position; --q) {
            float movedPoints = engine::PlayerPrefs::GetFloat(pointsPrefix_ + std::to_string(q), 0.0f);
            std::string movedName = engine::PlayerPrefs::GetString(namePrefix_ + std::to_string(q), "");
            engine::PlayerPrefs::SetFloat(pointsPrefix_ + std::to_string(q + 1), movedPoints);
            engine::PlayerPrefs::SetString(namePrefix_ + std::to_string(q + 1), movedName);
        }
        if (position >= 0) {
            engine::PlayerPrefs::SetFloat(pointsPrefix_ + std::to_string(position), points);
            engine::PlayerPrefs::SetString(namePrefix_ + std::to_string(position), stored);
        }
    }
    SaveMarker("end");
    return stored;
}

std::string LocalScoreTable::FormatPoints(float points) {
    // Shortest text that reads back as the same float: 172.8, 12.5, 40.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, points);
    // to_chars writes no terminating zero, so the string is bounded by end.
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace game
