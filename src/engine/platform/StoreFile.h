#pragma once
// Checks on the file of a SQLite store made before it is opened.
#include <filesystem>
#include <string>

namespace engine {

// True when path is a file of 0 bytes with no write-ahead log beside it holding anything.
// SQLite opens such a file as a new, empty store without a word; but a store the game
// made is never 0 bytes once written, so one that is has lost what it held (a full disk,
// a copy or sync tool, a file system's repair), and the log must say so.
inline bool IsEmptyStoreFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec) return false;
    const std::string wal = path + "-wal";
    return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

}  // namespace engine
