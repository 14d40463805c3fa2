#pragma once
// Everything this device keeps about its player, for the parents' area: exported as one
// JSON file (every preference, every local score table, every run of the history, the
// device id), or deleted (the tables, the history, the preferences and the device id).
// The online leaderboard keeps its own copy of the device's best scores; this build's
// leaderboard service offers no delete, so that copy is not touched.
#include <string>

namespace game {

class PlayerData {
public:
    static constexpr const char* kExportFileName = "cogniflux-data.json";

    // The whole export as JSON text.
    static std::string ExportJson();
    // Writes the export to folder (the data folder when empty) and returns the file's
    // path, or "" (with a log line) when it could not be written.
    static std::string ExportToFolder(const std::string& folder = "");
    // Deletes every preference (the local tables live there), the history and the device
    // id. False when a part could not be deleted; the rest is deleted all the same.
    static bool DeleteAll();
};

}  // namespace game
