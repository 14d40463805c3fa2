/*
 * Collects the preferences, local score tables and run history into one JSON text, and deletes the
 * same data from the device. A full delete runs in two stages: the document database is asked to
 * remove this device's documents, and its answer, handled on the main thread, decides whether
 * DeleteAll runs. The device id links the stages, so it is read for the request before DeleteAll
 * forgets it. DeleteHereOnly skips the request and goes straight to the local stage.
 */
#include "game/scores/PlayerData.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/scores/LocalScoreTable.h"
#include "game/scores/OnlineLeaderboard.h"
#include "game/scores/RunHistory.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/leaderboard/SqliteDocumentStore.h"

namespace game {

namespace {

// The local leaderboard file keeps this device's best scores by its id; it is left over
// when a service was configured later, so it is cleared whichever leaderboard is in use.
bool DeleteLocalLeaderboardEntries(const std::string& deviceId) {
    const std::string path = engine::Device::DataFolder() + "/" + services::EmbeddedLeaderboardBackend::kFileName;
    std::error_code ec;
    // With no file there is nothing to clear, which counts as success, so DeleteAll does not
    // report a partial delete for it.
    if (!std::filesystem::exists(path, ec)) return true;
    services::SqliteDocumentStore store(path, services::SqliteDocumentStore::Mode::ReadWrite);
    int deleted = 0;
    std::string error;
    if (!store.DeleteId(deviceId, deleted, error)) {
        engine::Log::Warning("PlayerData: " + error);
        return false;
    }
    return true;
}

}  // namespace

std::string PlayerData::ExportJson() {
    using nlohmann::json;
    json out;
    out["format"] = "cogniflux-player-data";
    out["version"] = 1;
    out["deviceId"] = engine::Device::UniqueIdentifier();

    json prefs = json::array();
    for (const engine::PlayerPrefs::Entry& e : engine::PlayerPrefs::All()) {
        prefs.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
    }
    out["preferences"] = prefs;

    // The same entries as they read in the game: ten rows per mode and difficulty.
    json tables = json::array();
    // Six tables come out, IQ first and then survival, each at difficulties 1 to 3; a table
    // without scores is still listed, with an empty entries array.
    for (bool survival : {false, true}) {
        for (int d = 1; d <= 3; ++d) {
            json rows = json::array();
            const std::vector<LocalScoreTable::Entry> entries = LocalScoreTable(d, survival).ReadAll();
            for (size_t p = 0; p < entries.size(); ++p) {
                // ReadAll gives an unused slot as an empty name with 0 points. Both must match to
                // skip it, so a named row with 0 points is exported. The position written is the
                // slot's own index, not a count of the exported rows.
                if (entries[p].name.empty() && entries[p].points == 0) continue;
                rows.push_back({{"position", p}, {"name", entries[p].name}, {"points", entries[p].points}});
            }
            tables.push_back({{"mode", survival ? "survival" : "iq"}, {"difficulty", d}, {"entries", rows}});
        }
    }
    out["localTables"] = tables;

    json runs = json::array();
    for (const RunRecord& r : RunHistory::All()) {
        json games = json::array();
        for (const PlayedGame& g : r.games) {
            std::string marks;
            for (bool s : g.solved) marks += s ? '1' : '0';
            // The difficulty of each repetition, in the order of the marks.
            json levels = json::array();
            for (size_t i = 0; i < g.solved.size(); ++i) levels.push_back(g.LevelOf(i, r.difficulty));
            games.push_back({{"game", g.game}, {"marks", marks}, {"levels", levels}, {"points", g.points}, {"seconds", g.seconds}});
        }
        runs.push_back({{"id", r.id},
                        {"mode", r.mode},
                        {"difficulty", r.difficulty},
                        {"score", r.score},
                        {"seed", r.seed},
                        {"playedAt", r.playedAt},
                        {"dailyDate", r.dailyDate},
                        {"games", games}});
    }
    out["history"] = runs;
    // Names are the player's own text: invalid UTF-8 is replaced rather than refused.
    return out.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string PlayerData::ExportToFolder(const std::string& folder) {
    // An empty folder name stands for the data folder. The folder has to exist already, since it
    // is not created here.
    const std::string dir = folder.empty() ? engine::Device::DataFolder() : folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        engine::Log::Warning("PlayerData: " + engine::Log::Printable(dir, 200) + " is not a folder; nothing exported");
        return "";
    }
    const std::string path = (std::filesystem::path(dir) / kExportFileName).string();
    const std::string text = ExportJson();
    if (!engine::Device::WriteFileAtomic(path, text.data(), text.size())) return "";
    engine::Log::Info("PlayerData: exported to " + path);
    return path;
}

bool PlayerData::DeleteAll() {
    // Each later step stands to the left of "&& ok", so it runs even when an earlier one failed,
    // and one failure is enough to make the result false.
    bool ok = DeleteLocalLeaderboardEntries(engine::Device::UniqueIdentifier());
    ok = RunHistory::DeleteAll() && ok;
    // The parents' "off" outlives the player's data: deleting it must not turn the online
    // leaderboard back on.
    const bool online = OnlineLeaderboard::IsOn();
    engine::PlayerPrefs::DeleteAll();
    // The wipe also removes the stored choice, and a missing one reads as on. That is why it is
    // read before the wipe and "off" is written again after it.
    if (!online) OnlineLeaderboard::SetOn(false);
    // The id goes last, because the local leaderboard entries above are found by it.
    ok = engine::Device::ForgetIdentifier() && ok;
    engine::Log::Info(std::string("PlayerData: the player's data was deleted") + (ok ? "" : " in part"));
    return ok;
}

namespace {
// Deletes started by DeleteEverywhere and not yet finished: raised before the request is made,
// lowered in its finish handler.
int deletesInProgress = 0;
}  // namespace

bool PlayerData::DeleteInProgress() { return deletesInProgress > 0; }

void PlayerData::DeleteEverywhere(std::function<void(const DeleteResult&)> onDone) {
    DeleteEverywhere(services::DocumentDatabase::DefaultInstance(), std::move(onDone));
}

void PlayerData::DeleteEverywhere(services::DocumentDatabase& database, std::function<void(const DeleteResult&)> onDone) {
    // Shared end of both paths. A null task means that no leaderboard is configured: the online
    // part then counts as done with 0 documents, and the local delete goes ahead. A faulted task
    // skips DeleteAll, so the id is kept for another try.
    auto finish = [onDone = std::move(onDone)](const services::Task<int>* task) {
        DeleteResult result;
        if (task && task->IsFaulted()) {
            result.error = task->Error();
            engine::Log::Warning("PlayerData: the leaderboard could not delete this device's documents (" +
                                 result.error + "); nothing was deleted here");
        } else {
            result.online = true;
            result.onlineDocuments = task ? task->Result() : 0;
            result.local = DeleteAll();
        }
        // Lowered before onDone runs, so a callback that asks DeleteInProgress no longer sees this
        // delete and can start a new one.
        --deletesInProgress;
        if (onDone) onDone(result);
    };
    ++deletesInProgress;
    if (!database.HasBackend()) {
        // Posted rather than called directly, so that onDone arrives through the main thread's
        // queue here too, as it does after a real request.
        engine::MainThread::Post([finish] { finish(nullptr); });
        return;
    }
    const std::string id = engine::Device::UniqueIdentifier();
    engine::Log::Info("PlayerData: asking the leaderboard to delete this device's documents");
    services::ContinueWithOnMainThread(database.DeleteDeviceDocuments(id),
                                       [finish](const services::Task<int>& task) { finish(&task); });
}

bool PlayerData::DeleteHereOnly() { return DeleteHereOnly(services::DocumentDatabase::DefaultInstance()); }

bool PlayerData::DeleteHereOnly(services::DocumentDatabase& database) {
    // This needs the device id, so it has to come before DeleteAll, which forgets it.
    if (database.HasBackend()) database.ForgetDevice(engine::Device::UniqueIdentifier());
    engine::Log::Info("PlayerData: deleting here only; the leaderboard keeps this device's documents");
    return DeleteAll();
}

}  // namespace game
