/*
 * Turns leaderboard requests into document reads and writes on a DocumentDatabase, without
 * blocking the caller. Each public request starts a task and handles the reply in a continuation
 * on the main thread. A save is a chain: SaveBest reads the device's document, compares the scores
 * and, if needed, passes on to Save, which writes. gPendingSaves is shared by all stores and spans
 * that whole chain. Replies hold a weak reference to alive_, so one that arrives after its store
 * is destroyed still finishes its work but skips the caller's callback.
 */
#include "services/leaderboard/LeaderboardStore.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Charconv.h"

namespace services {
namespace {

constexpr int kTopCount = 10;

// The fallback stands in only for an absent field; a field that is present with empty text comes
// back empty.
std::string TextOf(const FieldMap& fields, const char* name, const char* missing) {
    const auto found = fields.find(name);
    return found != fields.end() ? found->second.ToString() : missing;
}

// The stored score read back from its text form, as a 32-bit float; nullopt when the
// document has no "score" or it does not read as a number.
std::optional<float> StoredScore(const FieldMap& fields) {
    const auto found = fields.find("score");
    if (found == fields.end()) return std::nullopt;
    const std::string text = found->second.ToString();
    float value = 0.0f;
    const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12abc" reads as 12 without an error and stops at the "a", so only
    // the comparison with the end of the text refuses it.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Saves whose read-compare-write chain has not ended yet (main thread only).
int gPendingSaves = 0;

void Save(DocumentDatabase* database, std::weak_ptr<int> alive, const std::string& collection,
          const std::string& deviceId, const std::string& name, float score,
          std::function<void()> onSaved) {
    const auto task = database->Collection(collection)
                          .Document(deviceId)
                          .SetAsync(FieldMap{{"name", name}, {"score", score}});
    ContinueWithOnMainThread(task, [alive, onSaved = std::move(onSaved)](const Task<void>& done) {
        if (done.IsSuccessful()) {
            engine::Log::Info("Added data to leaderboard");
        } else {
            engine::Log::Error("Failed to add data to leaderboard: " + done.Error());
        }
        // Lowered after success and failure alike, and whether or not the store still exists,
        // because the count belongs to the process and not to one store. It comes before onSaved,
        // so a callback that asks PendingSaves no longer finds this save counted.
        --gPendingSaves;
        if (!alive.expired() && onSaved) onSaved();
    });
}

}  // namespace

LeaderboardStore::LeaderboardStore(DocumentDatabase& database) : database_(&database) {}

void LeaderboardStore::LoadTopTen(const std::string& collection,
                                  std::function<void(std::vector<Row>)> onLoaded) {
    const auto task = database_->Collection(collection)
                          .OrderByDescending("score")
                          .Limit(kTopCount)
                          .GetSnapshotAsync();
    ContinueWithOnMainThread(
        task, [alive = std::weak_ptr<int>(alive_),
               onLoaded = std::move(onLoaded)](const Task<QuerySnapshot>& done) {
            if (!done.IsSuccessful()) {
                engine::Log::Error("Failed to read leaderboard: " + done.Error());
                return;
            }
            std::vector<Row> rows;
            // Positions follow the order of the reply, so two equal scores still get different
            // numbers, such as "1" and "2".
            int position = 0;
            for (const auto& document : done.Result().documents) {
                const FieldMap fields = document.ToDictionary();
                rows.push_back(Row{std::to_string(++position), TextOf(fields, "name", ""),
                                   TextOf(fields, "score", "0")});
            }
            if (!alive.expired() && onLoaded) onLoaded(std::move(rows));
            engine::Log::Info("Read all data from the users collection.");
        });
}

void LeaderboardStore::SaveBest(const std::string& collection, const std::string& deviceId,
                                const std::string& name, float score,
                                std::function<void()> onSaved) {
    const auto task = database_->Collection(collection).Document(deviceId).GetSnapshotAsync();
    // Each way out of the chain must lower this exactly once: the failed read and the score that
    // is not better do it below, and the other two paths leave it to the end of Save. A new early
    // return has to do the same, or the count never gets back to zero.
    ++gPendingSaves;
    ContinueWithOnMainThread(
        task, [database = database_, alive = std::weak_ptr<int>(alive_), collection, deviceId, name,
               score, onSaved = std::move(onSaved)](const Task<DocumentSnapshot>& done) {
            if (!done.IsSuccessful()) {
                engine::Log::Error("Failed to read leaderboard document " + deviceId + ": " +
                                   done.Error());
                --gPendingSaves;
                return;
            }
            const DocumentSnapshot& snapshot = done.Result();
            if (!snapshot.exists) {
                Save(database, alive, collection, deviceId, name, score, onSaved);
                engine::Log::Info("Document " + snapshot.id + " does not exist!");
                return;
            }
            engine::Log::Info("Document data for " + snapshot.id + " document:");
            const FieldMap fields = snapshot.ToDictionary();
            const std::optional<float> best = StoredScore(fields);
            // An absent score and an unreadable one both leave best empty and write nothing; only
            // the unreadable one is worth a warning.
            if (!best && fields.count("score")) {
                engine::Log::Warning("Leaderboard document " + snapshot.id +
                                     " has a score that is not a number; it is left as it is");
            }
            // Strictly lower: a stored 120 is replaced by 120.5 but not by another 120. In
            // SqliteDocumentStore a rewrite takes a new seq, so writing an equal score again would
            // cost the player the earlier place among ties.
            if (best && *best < score) Save(database, alive, collection, deviceId, name, score, onSaved);
            else --gPendingSaves;
        });
}

void LeaderboardStore::LoadRank(const std::string& collection, float score,
                                std::function<void(std::optional<RankCount>)> onAnswered) {
    const auto task = database_->CountHigher(collection, score);
    ContinueWithOnMainThread(task, [alive = std::weak_ptr<int>(alive_), onAnswered = std::move(onAnswered)](
                                       const Task<RankCount>& done) {
        // A store that keeps no world rank is no failure worth a line at every screen.
        if (!done.IsSuccessful() && done.Error() != kNoWorldRank) engine::Log::Info("No world rank: " + done.Error());
        // A failed task passes this point too, so the caller gets an answer either way as long as
        // its store exists.
        if (alive.expired() || !onAnswered) return;
        onAnswered(done.IsSuccessful() ? std::optional<RankCount>(done.Result()) : std::nullopt);
    });
}

// The count falls only inside continuations posted to the main thread, so a caller that waits for
// zero has to keep draining that queue while it waits.
int LeaderboardStore::PendingSaves() { return gPendingSaves; }

}  // namespace services
