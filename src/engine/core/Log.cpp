#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
FILE* gFile = nullptr;
bool gQuiet = false;

void Write(const char* level, std::string_view line) {
    std::lock_guard lock(gMutex);
    if (!gQuiet) {
        std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
    }
    if (gFile) {
        std::fprintf(gFile, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
        std::fflush(gFile);
    }
}
}  // namespace

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warning(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }

void Log::OpenFile(const std::string& path) {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = std::fopen(path.c_str(), "a");
}

void Log::CloseFile() {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(gMutex);
    gQuiet = quiet;
}

}  // namespace engine
