#pragma once
// The diagnostic lines logged while it lives, read back from a log file of its own.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace wordsearchtest {

class LogLines {
public:
    LogLines() {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("cogniflux_ws_" + std::to_string(::getpid()) + "_" + std::to_string(++n) + ".log");
        std::filesystem::remove(path_);
        engine::Log::OpenFile(path_.string());
        engine::Log::SetQuiet(true);
    }
    ~LogLines() {
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // The lines that contain what, in order.
    std::vector<std::string> With(const std::string& what) const {
        engine::Log::CloseFile();
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (line.find(what) != std::string::npos) out.push_back(line);
        }
        engine::Log::OpenFile(path_.string());
        return out;
    }

private:
    std::filesystem::path path_;
};

}  // namespace wordsearchtest
