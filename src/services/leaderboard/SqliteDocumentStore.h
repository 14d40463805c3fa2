#pragma once
// Documents in one SQLite file, synchronously: the storage under the embedded leaderboard
// backend (which calls it from its worker thread only) and the command line's reader.
//
// Layout: one table documents(collection, id, fields, seq), primary key (collection, id).
// fields is the document as a JSON object; seq is a write counter, so that equal scores
// rank in the order they were written (earliest first), then by id.
//
// Collection names, ids and field names are data from outside: they only ever reach SQL
// as bound parameters.
#include <string>

#include "services/leaderboard/DocumentBackend.h"
#include "services/leaderboard/DocumentSnapshot.h"
#include "services/leaderboard/FieldValue.h"

struct sqlite3;

namespace services {

class SqliteDocumentStore {
public:
    enum class Mode {
        // Creates the file; a corrupt file is moved aside and a fresh one started.
        ReadWrite,
        // Never creates or moves a file and writes no document; a missing table reads as
        // no documents. A journal left by a killed writer is recovered when the file may
        // be written; otherwise the file is read as it is.
        ReadOnly,
    };

    SqliteDocumentStore(std::string path, Mode mode);
    ~SqliteDocumentStore();
    SqliteDocumentStore(const SqliteDocumentStore&) = delete;
    SqliteDocumentStore& operator=(const SqliteDocumentStore&) = delete;

    // Each returns false with a readable error text. A closed store tries to open itself
    // first, so a file that could not be opened before is tried again on the next request.
    bool Query(const QueryRequest& query, QuerySnapshot& out, std::string& error);
    bool Get(const std::string& collection, const std::string& id, DocumentSnapshot& out,
             std::string& error);
    bool Set(const std::string& collection, const std::string& id, const FieldMap& fields,
             std::string& error);
    // Deletes the documents with this id in every collection; deleted says how many.
    bool DeleteId(const std::string& id, int& deleted, std::string& error);

    const std::string& Path() const { return path_; }
    // ReadOnly mode: whether the file could have been written (false before opening).
    bool Writable() const { return writable_; }

private:
    enum class Step { Done, Failed, Corrupt };

    bool Open(std::string& error);
    int OpenForReading();
    Step TryOpen(std::string& error);
    void Close();
    bool MoveAside(std::string& error);
    // Runs op, and once more on a fresh file if the file turned out to be corrupt.
    template <class Op>
    bool Run(Op&& op, std::string& error);

    Step DoQuery(const QueryRequest& query, QuerySnapshot& out, std::string& error);
    Step DoGet(const std::string& collection, const std::string& id, DocumentSnapshot& out,
               std::string& error);
    Step DoSet(const std::string& collection, const std::string& id, const std::string& json,
               std::string& error);
    Step DoDeleteId(const std::string& id, int& deleted, std::string& error);

    std::string path_;
    Mode mode_;
    sqlite3* db_ = nullptr;
    bool hasTable_ = false;
    bool writable_ = false;
    bool emptyFileLogged_ = false;
};

}  // namespace services
