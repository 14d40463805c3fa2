#pragma once
// Small checks and names for the files of the data folder, shared by the stores that keep
// them.
#include <ctime>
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

// Where a damaged file at path is moved so that nothing is ever written over it:
// "<path>.corrupt-<local time>", with "-2", "-3" ... after it when that name is taken.
inline std::string CorruptFileName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace engine
