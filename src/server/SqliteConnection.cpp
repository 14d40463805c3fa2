#include "server/SqliteConnection.h"

namespace server {

SqliteConnection::~SqliteConnection() {
    // Finalized first, because sqlite3_close refuses to close a handle that still has statements.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& path, std::string& error) {
    auto connection = std::unique_ptr<SqliteConnection>(new SqliteConnection());
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &connection->db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually leaves a handle even when the open fails; it carries the message, and the
        // destructor closes it.
        error = "cannot open " + path + ": " + sqlite3_errmsg(connection->db_);
        return nullptr;
    }
    sqlite3_busy_timeout(connection->db_, 5000);
    if (!connection->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error)) return nullptr;
    // Pages read straight from the file's mapping, shared by every connection, rather than
    // copied into each one's cache by a read call. Only reads use it: SQLite writes through
    // its log as before.
    std::string ignored;
    connection->Exec("PRAGMA mmap_size=1073741824", ignored);
    return connection;
}

bool SqliteConnection::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = std::string("sqlite: ") + (message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }
    return true;
}

sqlite3_stmt* SqliteConnection::Statement(std::string_view sql, std::string& error) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        error = std::string("sqlite: ") + sqlite3_errmsg(db_);
        return nullptr;
    }
    statements_.emplace(std::string(sql), statement);
    return statement;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go before the
    // statement runs.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // An SQL NULL gives an empty string.
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

}  // namespace server
