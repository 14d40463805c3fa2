/*
 * Writes diagnostic lines to stderr and, while a log file is open, to that file as well. Info,
 * Warning and Error go through Write, which holds gMutex for the whole line, so lines from several
 * threads don't mix and the byte count stays in step with the file. RotateLocked takes no lock
 * itself: its callers already hold the mutex, which isn't recursive.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {
namespace {
std::mutex gMutex;
FILE* gFile = nullptr;
std::string gPath;
std::size_t gMaxBytes = Log::kMaxFileBytes;
std::size_t gBytes = 0;  // the size of the open file
bool gQuiet = false;

std::size_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::size_t>(size);
}

// The current file becomes the older one; a fresh file takes its place.
void RotateLocked() {
    // The handle is closed first because Windows refuses to rename a file that is open this way.
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
    std::error_code ec;
    std::filesystem::rename(gPath, gPath + ".1", ec);
    // If the rename fails, the old text is dropped so that the log can start again from empty.
    if (ec) std::filesystem::remove(gPath, ec);
    gFile = std::fopen(gPath.c_str(), "a");
    gBytes = gFile ? FileSize(gPath) : 0;
}

void Write(const char* level, std::string_view line) {
    std::lock_guard lock(gMutex);
    if (!gQuiet) {
        std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
    }
    if (!gFile) return;
    const std::size_t bytes = std::char_traits<char>::length(level) + line.size() + 1;
    // An empty file takes even a line longer than the limit; rotating for it would gain no room.
    if (gBytes > 0 && gBytes + bytes > gMaxBytes) {
        RotateLocked();
        if (!gFile) return;
    }
    std::fprintf(gFile, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
    // Flushing each line keeps it on record if the process crashes right after.
    std::fflush(gFile);
    gBytes += bytes;
}
}  // namespace

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warning(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }

void Log::OpenFile(const std::string& path, std::size_t maxBytes) {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gPath = path;
    gMaxBytes = maxBytes;
    gFile = std::fopen(path.c_str(), "a");
    gBytes = gFile ? FileSize(path) : 0;
    if (gFile && gBytes >= gMaxBytes) RotateLocked();
}

void Log::CloseFile() {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
    gPath.clear();
    gBytes = 0;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(gMutex);
    gQuiet = quiet;
}

std::string Log::Printable(std::string_view text, std::size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    if (cut) {
        std::size_t end = maxBytes;
        // Back up over continuation bytes so no character is split.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
    }
    std::string out;
    out.reserve(text.size() + 3);
    for (char c : text) {
        // Where char is signed, UTF-8 bytes above 0x7F are negative and would pass the < 0x20
        // test, turning into '?'.
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
