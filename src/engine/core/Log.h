#pragma once
// Diagnostic lines: every line goes to stderr and, once a data folder is known, to the
// log file there. Texts that players or tests look for are passed verbatim.
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Opens (appends to) the log file; lines logged before this go to stderr only.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Tests may silence stderr; the file still receives every line.
    static void SetQuiet(bool quiet);
};

}  // namespace engine
