#pragma once
// The ads layer's diagnostic lines: engine::Log, plus an optional sink that receives
// the same text unprefixed (tests read the exact lines from it).
#include <functional>
#include <string>

namespace services {

class AdsLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void SetSink(Sink sink);
};

}  // namespace services
