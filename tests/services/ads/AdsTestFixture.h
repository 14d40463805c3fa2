#pragma once
// Shared by the ads tests: a presenter that records what it was asked to show and keeps
// the callbacks so a test can play the player's part, and a fixture that isolates the
// static state of the ads layer and captures its log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"

namespace services::adstest {

class FakeAdPresenter : public AdPresenter {
public:
    struct RewardedCard {
        float countdownSeconds;
        std::function<void()> onRewardGranted;
        std::function<void()> onClosed;
    };

    void ShowInterstitialCard(PromotedMode mode, std::function<void()> onClosed) override {
        interstitialModes.push_back(mode);
        interstitialClosers.push_back(std::move(onClosed));
    }
    void ShowRewardedCard(float countdownSeconds, std::function<void()> onRewardGranted,
                          std::function<void()> onClosed) override {
        rewardedCards.push_back({countdownSeconds, std::move(onRewardGranted), std::move(onClosed)});
    }
    void ShowConsentDialog(std::function<void(bool accepted)> onAnswer) override {
        consentAnswers.push_back(std::move(onAnswer));
    }

    std::vector<PromotedMode> interstitialModes;
    std::vector<std::function<void()>> interstitialClosers;
    std::vector<RewardedCard> rewardedCards;
    std::vector<std::function<void(bool)>> consentAnswers;
};

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::MainThread::Clear();
        AdsService::Reset();
        Configure({});
        AdsService::SetLogSink([this](const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override {
        AdsService::SetLogSink({});
        AdsService::Reset();
        engine::MainThread::Clear();
        AdsSdk::Configure({});
        engine::Log::SetQuiet(false);
    }

    // Always backs consent with this test's own store, so no answer leaks between tests.
    void Configure(AdsConfig config) {
        if (!config.consentStore) config.consentStore = &store;
        AdsSdk::Configure(config);
    }

    // Runs the main-thread queue until nothing more is posted; fails on a flow that
    // keeps posting forever.
    void DrainAll() {
        for (int round = 0; round < 50; ++round) {
            if (engine::MainThread::Drain() == 0) return;
        }
        ADD_FAILURE() << "main-thread queue never ran empty";
    }

    MemoryConsentStore store;
    std::vector<std::string> lines;
};

}  // namespace services::adstest
