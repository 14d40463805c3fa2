#pragma once
// One open handle on the service's SQLite file (WAL, synchronous=FULL), with its
// statements prepared once. Used by one thread at a time.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace server {

class SqliteConnection {
public:
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // nullptr with error set when the file cannot be opened.
    static std::unique_ptr<SqliteConnection> Open(const std::string& path, std::string& error);

    bool Exec(const char* sql, std::string& error);
    // A prepared statement, reset and cleared for new bindings; nullptr with error set.
    sqlite3_stmt* Statement(std::string_view sql, std::string& error);

    std::string Error() const { return std::string("sqlite: ") + sqlite3_errmsg(db_); }
    int Changes() const { return sqlite3_changes(db_); }
    sqlite3* Raw() const { return db_; }

private:
    SqliteConnection() = default;
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text);
std::string ColumnText(sqlite3_stmt* statement, int column);

}  // namespace server
