/*
 * Both levels hand the sink the same bare text, so it cannot tell a warning from an info line; an
 * empty sink, the initial state, is skipped.
 */
#include "services/ads/AdsLog.h"

#include "engine/core/Log.h"

namespace services {
namespace {
AdsLog::Sink& CurrentSink() {
    static AdsLog::Sink sink;
    return sink;
}
}  // namespace

void AdsLog::Info(const std::string& line) {
    engine::Log::Info(line);
    if (CurrentSink()) CurrentSink()(line);
}

void AdsLog::Warning(const std::string& line) {
    engine::Log::Warning(line);
    if (CurrentSink()) CurrentSink()(line);
}

void AdsLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace services
