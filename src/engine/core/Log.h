#pragma once
// Diagnostic lines: every line goes to stderr and, once a data folder is known, to the
// log file there. Texts that players or tests look for are passed verbatim.
//
// The file is kept under kMaxFileBytes: when a line would take it past that, it becomes
// "<path>.1" (replacing the older one) and a fresh file is started.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Opens (appends to) the log file; lines logged before this go to stderr only.
    // maxBytes is for tests; the game keeps the default.
    static void OpenFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes);
    static void CloseFile();
    // Tests may silence stderr; the file still receives every line.
    static void SetQuiet(bool quiet);

    // Outside text (keys, names, paths, reports) made fit for one log line: control
    // characters become '?', and text past maxBytes is cut at a character boundary and
    // ends in "...".
    static std::string Printable(std::string_view text, std::size_t maxBytes = 200);
};

}  // namespace engine
