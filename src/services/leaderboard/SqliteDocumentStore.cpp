/*
 * Keeps documents as JSON text in one SQLite table and answers queries, reads, writes and deletes
 * synchronously. A public method checks its arguments and hands a matching Do step to Run, which
 * opens the database if it is closed and runs the step. Steps report Done, Failed or Corrupt; in
 * ReadWrite mode Corrupt makes Run move the file aside and repeat the step once on a new one,
 * while in ReadOnly mode it is a plain failure. The connection stays open between requests, and
 * hasTable_ describes that connection only.
 */
#include "services/leaderboard/SqliteDocumentStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/SqliteUri.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// How long SQLite keeps retrying when another connection holds the lock, before a statement fails
// as busy.
constexpr int kBusyTimeoutMs = 2000;

// The primary key allows one row per id in a collection, which is what lets kSet replace a
// document instead of adding a second one.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS documents ("
    " collection TEXT NOT NULL,"
    " id TEXT NOT NULL,"
    " fields TEXT NOT NULL,"
    " seq INTEGER NOT NULL,"
    " PRIMARY KEY (collection, id))";

// ?1 collection, ?2 JSON path of the order field, ?3 limit (negative: none). The CASE keeps
// one hand-damaged row from failing the whole query: its sort key is NULL and it drops out,
// as a document without the field does, and so does one whose field is not a number
// (SQLite would rank a text above every number).
constexpr const char* kQueryOrdered =
    "SELECT id, fields FROM ("
    " SELECT id, fields, seq,"
    "  CASE WHEN json_valid(fields) AND json_type(fields, ?2) IN ('integer', 'real')"
    "   THEN json_extract(fields, ?2) END AS sortKey"
    " FROM documents WHERE collection = ?1)"
    " WHERE sortKey IS NOT NULL"
    " ORDER BY sortKey DESC, seq ASC, id ASC LIMIT ?3";
// Without an order field, documents come back in the order of their latest write. As above, a
// negative limit means no limit.
constexpr const char* kQueryAll =
    "SELECT id, fields FROM documents WHERE collection = ?1 ORDER BY seq ASC, id ASC LIMIT ?2";
constexpr const char* kGet = "SELECT fields FROM documents WHERE collection = ?1 AND id = ?2";
// REPLACE removes the old row and inserts a new one, so a rewritten document also moves to the end
// of the write order: with a highest seq of 7, overwriting the row with seq 3 gives it 8. The
// maximum runs over all collections, and COALESCE makes the first write in an empty table 1.
// Reading the maximum inside the insert leaves no gap for another connection to take the same
// number.
constexpr const char* kSet =
    "INSERT OR REPLACE INTO documents (collection, id, fields, seq)"
    " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(seq), 0) + 1 FROM documents))";
constexpr const char* kDeleteId = "DELETE FROM documents WHERE id = ?1";
constexpr const char* kHasTable =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'documents'";

// SQLite's extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, which is SQLITE_CORRUPT. SQLITE_NOTADB counts as well, for a file that is not
// a database at all.
bool IsCorruptCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One prepared statement, finalized with the object. The first error sticks in rc_: later Bind and
// Next calls then do nothing, so callers can prepare, bind and step in a row and ask Ok() once at
// the end.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Three codes mean success: OK after preparing or binding, ROW and DONE after stepping.
    bool Ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
    int Code() const { return rc_; }
    // SQLite keeps one message per connection, for its latest call, so read this before anything
    // else uses or closes the connection.
    std::string Message() const { return sqlite3_errmsg(db_); }

    void Bind(int index, const std::string& text) {
        if (Ok())
            rc_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                    SQLITE_TRANSIENT);
    }
    void Bind(int index, int number) {
        if (Ok()) rc_ = sqlite3_bind_int(stmt_, index, number);
    }
    // True while a row is available; check Ok() once it returns false.
    bool Next() {
        // Stepping a finished statement again would restart it, and an insert would then run a
        // second time.
        if (!Ok() || rc_ == SQLITE_DONE) return false;
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    // Valid only while Next() has returned true. The text is copied because the next step
    // invalidates SQLite's pointer, and the byte count is asked for after the text, since fetching
    // the text may convert the value. NULL reads as empty.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql, int& code) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
}

// UTC, to the second. Two calls within one second give the same text, which MoveAside allows for.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Does not report failure: text that is not a JSON object gives an empty map and a warning, so one
// damaged row cannot fail a whole query. Integers come back as doubles like other numbers.
FieldMap ParseFields(const std::string& json, const std::string& collection,
                     const std::string& id) {
    FieldMap fields;
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // takes the same path as a valid array or number.
    const Json parsed = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        engine::Log::Warning("Leaderboard document " + collection + "/" + id +
                             " has unreadable fields; reading it as empty");
        return fields;
    }
    for (const auto& [name, value] : parsed.items()) {
        if (value.is_string()) {
            fields.emplace(name, value.get<std::string>());
        } else if (value.is_number()) {
            fields.emplace(name, value.get<double>());
        } else {
            // Not written by the game; keep its JSON text so nothing is silently lost.
            fields.emplace(name, value.dump());
        }
    }
    return fields;
}

bool ToJson(const FieldMap& fields, std::string& json, std::string& error) {
    Json object = Json::object();
    for (const auto& [name, value] : fields) {
        if (value.IsNumber()) {
            // JSON has no NaN or infinity, and dump() would write null in their place, so the
            // score would be lost without an error.
            if (!std::isfinite(value.Number())) {
                error = "field \"" + name + "\" holds a number that cannot be stored";
                return false;
            }
            object[name] = value.Number();
        } else {
            object[name] = value.String();
        }
    }
    // A typed name with broken UTF-8 is stored with replacement characters, not refused.
    json = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

bool ValidPath(const std::string& collection, const std::string& id, std::string& error) {
    if (collection.empty()) {
        error = "empty collection name";
        return false;
    }
    if (id.empty()) {
        error = "empty document id";
        return false;
    }
    return true;
}

}  // namespace

// The file is not touched here; the first request that reaches Run opens it.
SqliteDocumentStore::SqliteDocumentStore(std::string path, Mode mode)
    : path_(std::move(path)), mode_(mode) {}

SqliteDocumentStore::~SqliteDocumentStore() { Close(); }

void SqliteDocumentStore::Close() {
    // _v2: never leaves the connection (and its file handle) open behind a live statement.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // Cleared along with the connection, because the next file opened may not have the table.
    hasTable_ = false;
}

// Opens the file, checks it for damage, then prepares or looks for the table. db_ stays set only
// when this returns Done; the other exits call Close(), because Open() takes a non-null db_ as
// ready for use.
SqliteDocumentStore::Step SqliteDocumentStore::TryOpen(std::string& error) {
    int rc = SQLITE_OK;
    if (mode_ == Mode::ReadWrite) {
        rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        rc = OpenForReading();
    }
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it holds the detailed
        // message, so the text is built before Close(). Without one, as when OpenForReading finds
        // no regular file, only the code's general text is left.
        error = "cannot open leaderboard database " + path_ + ": " +
                (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        Close();
        return Step::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Reading every page finds damage now rather than in the middle of some later request.
    Step checked = Step::Done;
    {
        // The inner block finalizes the statement before Close() below; sqlite3_close_v2 would
        // otherwise keep the file open until the statement is gone.
        Statement check(db_, "PRAGMA quick_check");
        std::string verdict;
        // A sound file gives the single row "ok"; otherwise the rows describe damage, so the first
        // one decides.
        if (check.Next()) verdict = check.Text(0);
        // Errors such as a busy lock are sorted out first. They leave verdict empty, which the
        // next test would take for corruption, and in ReadWrite mode a file that was merely locked
        // would be moved aside.
        if (!check.Ok() && !IsCorruptCode(check.Code())) {
            error = "cannot read leaderboard database " + path_ + ": " + check.Message();
            checked = Step::Failed;
        } else if (IsCorruptCode(check.Code()) || verdict != "ok") {
            error = "leaderboard database " + path_ + " is corrupt";
            checked = Step::Corrupt;
        }
    }
    if (checked != Step::Done) {
        Close();
        return checked;
    }

    if (mode_ == Mode::ReadWrite) {
        // FULL: a finished write survives a crash or a power cut.
        if (!Exec(db_, "PRAGMA synchronous = FULL", rc) || !Exec(db_, kCreateTable, rc)) {
            error = "cannot prepare leaderboard database " + path_ + ": " + sqlite3_errmsg(db_);
            Close();
            return IsCorruptCode(rc) ? Step::Corrupt : Step::Failed;
        }
        hasTable_ = true;
    } else {
        bool readable = true;
        {
            Statement has(db_, kHasTable);
            // No row without an error means the table is missing. That is not a failure: hasTable_
            // stays false and the read steps answer with no documents.
            hasTable_ = has.Next();
            if (!has.Ok()) {
                error = "cannot read leaderboard database " + path_ + ": " + has.Message();
                readable = false;
            }
        }
        if (!readable) {
            Close();
            return Step::Failed;
        }
    }
    return Step::Done;
}

// Tries three ways to open, from most to least able, and returns an SQLite code with the
// connection in db_. Each failed try is closed before the next one overwrites db_.
int SqliteDocumentStore::OpenForReading() {
    // Read-write without create first: a journal left by a killed writer is rolled back
    // (or a WAL recovered) only by a connection that may write. Then read-only, and last
    // the file as it lies on disk, when even reading would need a side file made.
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) return SQLITE_CANTOPEN;
    writable_ = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite may quietly open a write-protected file read-only despite the flag, so success alone
    // does not prove that the file can be written.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 0) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Opening hardly touches the file; the first query is what reads the header and schema and
        // recovers a journal. The probe therefore shows whether this way of opening really works.
        Statement probe(db_, "SELECT count(*) FROM sqlite_master");
        if (probe.Next() && probe.Ok()) {
            writable_ = true;
            return SQLITE_OK;
        }
    }
    Close();
    rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        Statement probe(db_, "SELECT count(*) FROM sqlite_master");
        if (probe.Next() && probe.Ok()) return SQLITE_OK;
    }
    Close();
    // immutable=1 tells SQLite that the file cannot change, so it takes no locks and ignores any
    // journal; changes held only in a journal are not seen. There is no probe here because the
    // check in TryOpen follows at once.
    const std::string uri = engine::SqliteFileUri(path_, "immutable=1");
    return sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

bool SqliteDocumentStore::Open(std::string& error) {
    if (db_) return true;
    // Has to run before TryOpen, which in ReadWrite mode creates the table, after which the file
    // is no longer empty. The flag limits the warning to one per store object.
    if (!emptyFileLogged_ && engine::IsEmptyStoreFile(path_)) {
        emptyFileLogged_ = true;
        engine::Log::Warning("Leaderboard database " + path_ + " is an empty file (0 bytes): the scores it held are "
                             "gone; starting a fresh one");
    }
    const Step step = TryOpen(error);
    if (step == Step::Done) return true;
    if (step == Step::Failed || mode_ == Mode::ReadOnly) return false;
    // Only corruption in ReadWrite mode gets here. The new file gets a single try, so a second
    // failure ends the request instead of looping.
    return MoveAside(error) && TryOpen(error) == Step::Done;
}

bool SqliteDocumentStore::MoveAside(std::string& error) {
    // The connection has to let go of the file first, or it would go on using the renamed one.
    Close();
    const std::string stamp = Timestamp();
    std::string aside = path_ + ".corrupt-" + stamp;
    std::error_code ec;
    // A second damaged file within the same second gets "-2" after the stamp, the next "-3",
    // because rename could otherwise replace the earlier copy.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);

    fs::rename(path_, aside, ec);
    if (ec) {
        error = "leaderboard database " + path_ +
                " is corrupt and could not be moved aside: " + ec.message();
        engine::Log::Error(error);
        return false;
    }
    // A journal left beside the damaged file belongs to it; the fresh file must not replay it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // The side files take the new base name plus their own suffix, the pairing by which SQLite
        // finds them.
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    // The new file itself is created by the next TryOpen, not here.
    engine::Log::Warning("Leaderboard database " + path_ + " was corrupt; moved it to " + aside +
                         " and started a fresh one");
    return true;
}

// If op reports Corrupt in round 0, MoveAside closes and renames the file, Open creates a new one
// in round 1 and op runs again; a second Corrupt gives up. op may thus run twice and must reset
// its own output. After such a recovery a write succeeds, and a query succeeds with no documents.
template <class Op>
bool SqliteDocumentStore::Run(Op&& op, std::string& error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Open(error)) return false;
        const Step step = op();
        if (step == Step::Done) return true;
        if (step == Step::Failed || mode_ == Mode::ReadOnly || attempt > 0) return false;
        if (!MoveAside(error)) return false;
    }
    return false;
}

bool SqliteDocumentStore::Query(const QueryRequest& query, QuerySnapshot& out, std::string& error) {
    // Cleared before the checks, so a refused query does not leave the results of an earlier one
    // behind.
    out.documents.clear();
    if (query.collection.empty()) {
        error = "empty collection name";
        return false;
    }
    // DoQuery puts the name between double quotes in a JSON path, and a quote inside the name
    // would end it early.
    if (query.orderByDescending.find('"') != std::string::npos) {
        error = "cannot order by field name " + query.orderByDescending;
        return false;
    }
    return Run([&] { return DoQuery(query, out, error); }, error);
}

bool SqliteDocumentStore::Get(const std::string& collection, const std::string& id,
                              DocumentSnapshot& out, std::string& error) {
    // The id is filled in even when the document is missing or the read fails, so callers can name
    // it; SaveBest logs it for a missing document.
    out = DocumentSnapshot{false, id, {}};
    if (!ValidPath(collection, id, error)) return false;
    return Run([&] { return DoGet(collection, id, out, error); }, error);
}

bool SqliteDocumentStore::Set(const std::string& collection, const std::string& id,
                              const FieldMap& fields, std::string& error) {
    if (mode_ == Mode::ReadOnly) {
        error = "leaderboard database " + path_ + " is open read-only";
        return false;
    }
    std::string json;
    // The JSON is built once, before Run, so bad input is refused without opening the file and a
    // repeated step writes the same text.
    if (!ValidPath(collection, id, error) || !ToJson(fields, json, error)) return false;
    return Run([&] { return DoSet(collection, id, json, error); }, error);
}

bool SqliteDocumentStore::DeleteId(const std::string& id, int& deleted, std::string& error) {
    deleted = 0;
    if (mode_ == Mode::ReadOnly) {
        error = "leaderboard database " + path_ + " is open read-only";
        return false;
    }
    if (id.empty()) {
        error = "empty document id";
        return false;
    }
    return Run([&] { return DoDeleteId(id, deleted, error); }, error);
}

SqliteDocumentStore::Step SqliteDocumentStore::DoQuery(const QueryRequest& query,
                                                       QuerySnapshot& out, std::string& error) {
    out.documents.clear();
    // Only ReadOnly mode can get here without a table, as TryOpen creates it in ReadWrite mode.
    if (!hasTable_) return Step::Done;
    const bool ordered = !query.orderByDescending.empty();
    Statement select(db_, ordered ? kQueryOrdered : kQueryAll);
    select.Bind(1, query.collection);
    if (ordered) {
        // "score" becomes $."score". The quotes keep a name with a dot, such as "a.b", a single
        // key instead of a path into a nested object.
        select.Bind(2, "$.\"" + query.orderByDescending + "\"");
        select.Bind(3, query.limit);
    } else {
        select.Bind(2, query.limit);
    }
    while (select.Next()) {
        std::string id = select.Text(0);
        FieldMap fields = ParseFields(select.Text(1), query.collection, id);
        out.documents.push_back(DocumentSnapshot{true, std::move(id), std::move(fields)});
    }
    // Next() returns false both at the end of the rows and on an error; Ok() tells them apart.
    // After an error the rows already read are dropped, so a caller does not take part of the
    // table for all of it.
    if (select.Ok()) return Step::Done;
    out.documents.clear();
    error = "leaderboard query failed: " + select.Message();
    return IsCorruptCode(select.Code()) ? Step::Corrupt : Step::Failed;
}

SqliteDocumentStore::Step SqliteDocumentStore::DoGet(const std::string& collection,
                                                     const std::string& id, DocumentSnapshot& out,
                                                     std::string& error) {
    out = DocumentSnapshot{false, id, {}};
    if (!hasTable_) return Step::Done;
    Statement select(db_, kGet);
    select.Bind(1, collection);
    select.Bind(2, id);
    // The primary key allows at most one row, so one step is enough. No row is still Done, with
    // exists left false.
    if (select.Next()) {
        out.exists = true;
        out.fields = ParseFields(select.Text(0), collection, id);
    }
    if (select.Ok()) return Step::Done;
    out = DocumentSnapshot{false, id, {}};
    error = "leaderboard read failed: " + select.Message();
    return IsCorruptCode(select.Code()) ? Step::Corrupt : Step::Failed;
}

SqliteDocumentStore::Step SqliteDocumentStore::DoSet(const std::string& collection,
                                                     const std::string& id, const std::string& json,
                                                     std::string& error) {
    Statement insert(db_, kSet);
    insert.Bind(1, collection);
    insert.Bind(2, id);
    insert.Bind(3, json);
    // An insert returns no rows, so Next() is false on success too, and the outcome is read from
    // Ok(). hasTable_ needs no test, because Set refuses ReadOnly mode.
    insert.Next();
    if (insert.Ok()) return Step::Done;
    error = "leaderboard write failed: " + insert.Message();
    return IsCorruptCode(insert.Code()) ? Step::Corrupt : Step::Failed;
}

SqliteDocumentStore::Step SqliteDocumentStore::DoDeleteId(const std::string& id, int& deleted, std::string& error) {
    deleted = 0;
    if (!hasTable_) return Step::Done;
    Statement remove(db_, kDeleteId);
    remove.Bind(1, id);
    remove.Next();
    if (remove.Ok()) {
        // Read only after success, since after a failure SQLite could still give the count of an
        // earlier statement. An id that matches nothing is Done with 0.
        deleted = sqlite3_changes(db_);
        return Step::Done;
    }
    error = "leaderboard delete failed: " + remove.Message();
    return IsCorruptCode(remove.Code()) ? Step::Corrupt : Step::Failed;
}

}  // namespace services
