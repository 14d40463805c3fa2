/*
 * Holds the request configuration and the start-up flag for the whole process, and passes the
 * local settings on to HouseAds.
 */
#include "services/ads/AdsSdk.h"

#include "engine/core/MainThread.h"
#include "services/ads/HouseAds.h"

namespace services {
namespace {
RequestConfiguration& Request() {
    static RequestConfiguration configuration;
    return configuration;
}
bool gInitialized = false;
}  // namespace

void AdsSdk::Configure(AdsConfig config) { HouseAds::Configure(std::move(config)); }

void AdsSdk::SetRequestConfiguration(RequestConfiguration configuration) { Request() = std::move(configuration); }
const RequestConfiguration& AdsSdk::GetRequestConfiguration() { return Request(); }

void AdsSdk::Initialize(std::function<void()> onComplete) {
    engine::MainThread::Post([onComplete = std::move(onComplete)] {
        // Set before onComplete runs, so the callback already sees IsInitialized() as true; until
        // the queue is drained it still reads false.
        gInitialized = true;
        if (onComplete) onComplete();
    });
}

bool AdsSdk::IsInitialized() { return gInitialized; }

}  // namespace services
