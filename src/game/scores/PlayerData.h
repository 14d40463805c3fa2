#pragma once
// Everything this device keeps about its player, for the parents' area: exported as one
// JSON file (every preference, every local score table, every run of the history, the
// device id), or deleted (the tables, the history, the preferences and the device id, and
// this device's documents on the leaderboard it is configured with).
//
// A delete reaches the leaderboard first, while this device's id and token still exist:
// only once its documents there are gone is anything deleted here. When the leaderboard
// cannot be reached or refuses, nothing is deleted and the player decides: try again later,
// or delete here only (the online copy then stays, and this device can no longer delete it).
#include <functional>
#include <string>

namespace services {
class DocumentDatabase;
}

namespace game {

class PlayerData {
public:
    static constexpr const char* kExportFileName = "cogniflux-data.json";

    // The whole export as JSON text.
    static std::string ExportJson();
    // Writes the export to folder (the data folder when empty) and returns the file's
    // path, or "" (with a log line) when it could not be written.
    static std::string ExportToFolder(const std::string& folder = "");

    // Deletes every preference (the local tables live there), the history, this device's
    // entries in the local leaderboard file and the device id. False when a part could not
    // be deleted; the rest is deleted all the same.
    static bool DeleteAll();

    struct DeleteResult {
        bool online = false;      // the leaderboard deleted this device's documents
        int onlineDocuments = 0;  // how many it deleted
        bool local = false;       // everything here was deleted (false: nothing or a part)
        std::string error;        // why the leaderboard did not, for the log
    };
    // Deletes this device's documents on the leaderboard of database, then, only when that
    // worked, everything here (DeleteAll). onDone runs on the main thread, also when the
    // screen that asked has gone. Without a leaderboard configured it only deletes here.
    static void DeleteEverywhere(std::function<void(const DeleteResult&)> onDone);
    static void DeleteEverywhere(services::DocumentDatabase& database, std::function<void(const DeleteResult&)> onDone);
    // The player's choice after the leaderboard could not delete: forgets this device's
    // token and the scores waiting to be sent, then deletes everything here.
    static bool DeleteHereOnly();
    static bool DeleteHereOnly(services::DocumentDatabase& database);
    // A delete on its way: a second press waits for it.
    static bool DeleteInProgress();
};

}  // namespace game
