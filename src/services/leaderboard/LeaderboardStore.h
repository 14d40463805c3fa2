#pragma once
// The online leaderboard as the results and leaderboard screens use it: the top ten of a
// collection as rows of text, and saving the device's score when it beats the stored best.
//
// Callbacks run on the main thread. They are dropped when the store is destroyed first, so
// a screen that owns its store may capture itself; the requests themselves are not
// cancelled (a save started on a screen that is then left still completes).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/leaderboard/DocumentDatabase.h"

namespace services {

class LeaderboardStore {
public:
    struct Row {
        std::string position;  // "1" to "10"
        std::string name;
        std::string points;
    };

    explicit LeaderboardStore(DocumentDatabase& database = DocumentDatabase::DefaultInstance());
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // Asks for the ten highest scores of collection. On success logs "Read all data from the
    // users collection." and calls onLoaded with one row per document returned (fewer than
    // ten when the collection holds fewer). On failure logs the error and does not call
    // onLoaded, so the rows shown keep their content.
    void LoadTopTen(const std::string& collection, std::function<void(std::vector<Row>)> onLoaded);

    // Reads deviceId's document in collection and writes {"name", "score"} when there is
    // none or its "score" is lower than score. Equal or higher stored scores, a document
    // without "score" and a failed read write nothing, and onSaved is not called. After a
    // write, successful or not, onSaved is called so the screen reloads its top ten.
    void SaveBest(const std::string& collection, const std::string& deviceId,
                  const std::string& name, float score, std::function<void()> onSaved);

    // Asks where score stands among every player's best in collection (only the score is
    // sent), and calls onAnswered with the count, or with nullopt when no answer came (no
    // service, the online board off, a failure), so a screen can show something else.
    void LoadRank(const std::string& collection, float score, std::function<void(std::optional<RankCount>)> onAnswered);

    // Saves still on their way (read, compare, write): the app waits for them to end
    // before it quits, so that a score saved just before leaving reaches the table.
    static int PendingSaves();

private:
    DocumentDatabase* database_;
    // Callbacks hold a weak reference; it expires with the store.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
