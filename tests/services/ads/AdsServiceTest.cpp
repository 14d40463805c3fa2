/*
 * Drives the ads service through loading, showing and dropping its two kinds of ad, the
 * interstitial and the rewarded one. Results are not delivered inside the call that asks for them:
 * they wait in the main thread's queue, so the tests check the state before a drain and again
 * after it. The service holds at most one ad of each kind, and showing an ad spends it. Some tests
 * run headless, where an ad closes or pays through the queue by itself; others set a fake
 * presenter and call its recorded callbacks by hand. The log lines gathered by the fixture prove
 * the order of events.
 */
#include "services/ads/AdsService.h"

#include "services/ads/AdsTestFixture.h"
#include "services/ads/ConsentFlow.h"

namespace services::adstest {
namespace {

using ::testing::ElementsAre;

using AdsServiceTest = AdsFixture;

// Requesting logs nothing and holds nothing; both the log line and the ad come with the drain.
TEST_F(AdsServiceTest, InterstitialLoadArrivesOnlyOnDrainAndIsHeld) {
    AdsService::RequestInterstitial("unit-i");
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(AdsService::HasInterstitial());

    engine::MainThread::Drain();
    EXPECT_THAT(lines, ElementsAre("Interstitial ad loaded with response : LocalHouseAds(unit=unit-i, creative=IQ test)"));
    ASSERT_TRUE(AdsService::HasInterstitial());
    EXPECT_TRUE(AdsService::HeldInterstitial()->CanShowAd());
}

// Unlike the interstitial, the rewarded load logs a line at the call itself, before any result.
// The keyword can be followed from the call into the response text.
TEST_F(AdsServiceTest, RewardedLoadLogsBeforeRequestAndCarriesKeyword) {
    AdsService::LoadRewarded("unit-r", "brain");
    EXPECT_THAT(lines, ElementsAre("Loading the rewarded interstitial ad."));
    EXPECT_FALSE(AdsService::HasRewarded());

    engine::MainThread::Drain();
    EXPECT_THAT(lines, ElementsAre("Loading the rewarded interstitial ad.",
                                   "Rewarded interstitial ad loaded with response : "
                                   "LocalHouseAds(unit=unit-r, creative=rewarded countdown, keywords=brain)"));
    EXPECT_TRUE(AdsService::HasRewarded());
}

// Both loads fail in two ways, by a configuration without fill and by an empty unit id, and each
// failure must leave nothing to show.
TEST_F(AdsServiceTest, FailedLoadsLogTheErrorAndHoldNothing) {
    struct Case {
        bool noFill;
        std::string unit;
        std::string errorText;
    };
    const Case cases[] = {
        {true, "unit", "Code: 3, Message: No fill"},
        {false, "", "Code: 1, Message: Invalid ad unit id (empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorText);
        lines.clear();
        AdsConfig config;
        config.noFill = c.noFill;
        Configure(config);

        AdsService::RequestInterstitial(c.unit);
        AdsService::LoadRewarded(c.unit, "brain");
        engine::MainThread::Drain();

        // The rewarded line comes first although the interstitial was requested first: it is
        // logged at the call, while both errors wait for the drain and then arrive in the order of
        // the requests.
        EXPECT_THAT(lines, ElementsAre("Loading the rewarded interstitial ad.",
                                       "interstitial ad failed to load an ad with error : " + c.errorText,
                                       "rewarded interstitial ad failed to load an ad with error : " + c.errorText));
        EXPECT_FALSE(AdsService::HasInterstitial());
        EXPECT_FALSE(AdsService::HasRewarded());
        EXPECT_FALSE(AdsService::ShowRewarded([] { ADD_FAILURE() << "no ad, no reward"; }));
    }
}

TEST_F(AdsServiceTest, ShowInterstitialWithoutAdSaysNotReadyAndRequestsAgain) {
    int shownHook = 0;
    // The failed show returns false and leaves the hook alone, but it also queues a load for the
    // unit it was given, which the drain below delivers.
    EXPECT_FALSE(AdsService::ShowInterstitial("unit-i", [&] { ++shownHook; }));
    EXPECT_THAT(lines, ElementsAre("Interstitial ad is not ready yet."));
    EXPECT_EQ(shownHook, 0);

    engine::MainThread::Drain();
    EXPECT_TRUE(AdsService::HasInterstitial());
    EXPECT_EQ(lines.back(), "Interstitial ad loaded with response : LocalHouseAds(unit=unit-i, creative=IQ test)");
}

TEST_F(AdsServiceTest, ShowInterstitialShowsOnceCallsHookAndReplacesTheAd) {
    FakeAdPresenter presenter;
    AdsConfig config;
    config.presenter = &presenter;
    Configure(config);
    AdsService::RequestInterstitial("unit-i");
    engine::MainThread::Drain();
    auto first = AdsService::HeldInterstitial();
    ASSERT_TRUE(first);
    int closed = 0;
    // The hook is set on the ad itself, apart from the shown hook passed to ShowInterstitial, so
    // the test can tell showing from closing.
    first->onAdClosed = [&] { ++closed; };
    lines.clear();

    int shownHook = 0;
    EXPECT_TRUE(AdsService::ShowInterstitial("unit-i", [&] { ++shownHook; }));
    EXPECT_THAT(lines, ElementsAre("Showing interstitial ad."));
    EXPECT_EQ(shownHook, 1);
    EXPECT_THAT(presenter.interstitialModes, ElementsAre(PromotedMode::IqTest));
    // The shown ad is spent and let go at once; its replacement is on its way.
    EXPECT_FALSE(first->CanShowAd());
    EXPECT_FALSE(AdsService::HasInterstitial());

    engine::MainThread::Drain();
    auto second = AdsService::HeldInterstitial();
    ASSERT_TRUE(second);
    // The test still holds the first ad, so its address cannot be reused and the comparison does
    // prove a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetResponseInfo().ToString(), "LocalHouseAds(unit=unit-i, creative=survival)");

    // The card of the dropped ad may still be open; closing it reaches nobody.
    presenter.interstitialClosers[0]();
    engine::MainThread::Drain();
    EXPECT_EQ(closed, 0);
}

TEST_F(AdsServiceTest, NoAdShowsBeforeTheConsentQuestionIsAnswered) {
    FakeAdPresenter presenter;
    AdsConfig config;
    config.presenter = &presenter;
    Configure(config);
    // Both ads are requested before the flow starts, so they are loaded by the time the question
    // is up. The refusals below then come from the open question and not from a missing ad.
    AdsService::RequestInterstitial("unit-i");
    AdsService::LoadRewarded("unit-r", "kw");
    auto flow = ConsentFlow::Create({});
    flow->Start();
    DrainAll();
    ASSERT_EQ(presenter.consentAnswers.size(), 1u) << "the question is on screen";
    ASSERT_TRUE(AdsService::HasInterstitial());
    ASSERT_TRUE(AdsService::HasRewarded());

    EXPECT_FALSE(AdsService::ShowRewarded([] {}));
    EXPECT_FALSE(AdsService::ShowInterstitial("unit-i", {}));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // last line begins with these words.
    EXPECT_EQ(lines.back().rfind("Interstitial ad", 0), 0u);
    DrainAll();
    EXPECT_TRUE(presenter.interstitialModes.empty());
    EXPECT_TRUE(presenter.rewardedCards.empty());

    // The false is a declined consent. Any answer ends the block, and the ads that were held back
    // can then be shown.
    presenter.consentAnswers[0](false);
    DrainAll();
    EXPECT_TRUE(AdsService::ShowRewarded([] {})) << "answered, declining included: ads may show";
    EXPECT_TRUE(AdsService::ShowInterstitial("unit-i", {}));
    EXPECT_EQ(presenter.interstitialModes.size(), 1u);
}

// The creative is chosen per load, not per show: none of these ads is shown, yet the fourth load
// comes round to the first creative again.
TEST_F(AdsServiceTest, HouseCreativesTakeTurnsOverTheThreeModes) {
    std::vector<std::string> infos;
    for (int i = 0; i < 4; ++i) {
        InterstitialAd::Load("u", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
            infos.push_back(ad->GetResponseInfo().ToString());
        });
    }
    engine::MainThread::Drain();
    EXPECT_THAT(infos, ElementsAre("LocalHouseAds(unit=u, creative=IQ test)", "LocalHouseAds(unit=u, creative=survival)",
                                   "LocalHouseAds(unit=u, creative=practice)", "LocalHouseAds(unit=u, creative=IQ test)"));
}

// No presenter is set here, so showing the ad only queues its closing; the hook runs in the drain,
// not inside Show.
TEST_F(AdsServiceTest, HeadlessInterstitialClosesAtOnceThroughTheQueue) {
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("u", AdRequest{}, [&](std::shared_ptr<InterstitialAd> loaded, std::optional<AdError>) {
        ad = std::move(loaded);
    });
    engine::MainThread::Drain();
    ASSERT_TRUE(ad);
    int closed = 0;
    ad->onAdClosed = [&] { ++closed; };
    ad->Show();
    EXPECT_EQ(closed, 0);
    engine::MainThread::Drain();
    EXPECT_EQ(closed, 1);
    ad->Show();  // spent: nothing happens
    engine::MainThread::Drain();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsServiceTest, HeadlessRewardLogsTypeAndAmountAndGivesOneExtraLife) {
    struct Case {
        const char* type;
        double amount;
        const char* line;
    };
    // The amount is printed without trailing zeros, 1.0 as 1 and 2.5 as 2.5. Neither type nor
    // amount changes the payout: 2.5 coins still give one extra life.
    const Case cases[] = {
        {"extra_life", 1.0, "Rewarded interstitial ad rewarded the user. Type: extra_life, amount: 1."},
        {"coins", 2.5, "Rewarded interstitial ad rewarded the user. Type: coins, amount: 2.5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AdsConfig config;
        config.reward = {c.type, c.amount};
        Configure(config);
        AdsService::LoadRewarded("unit-r", "brain");
        engine::MainThread::Drain();
        // Clearing the load's lines here lets the check after the drain prove that the reward line
        // is the only one the show adds.
        lines.clear();

        int extraLives = 0;
        EXPECT_TRUE(AdsService::ShowRewarded([&] { ++extraLives; }));
        EXPECT_EQ(extraLives, 0);
        EXPECT_TRUE(lines.empty());

        engine::MainThread::Drain();
        EXPECT_THAT(lines, ElementsAre(c.line));
        EXPECT_EQ(extraLives, 1);

        // One ad pays once.
        EXPECT_FALSE(AdsService::ShowRewarded([&] { ++extraLives; }));
        DrainAll();
        EXPECT_EQ(extraLives, 1);
    }
}

// With a presenter the payout hangs on the card's callbacks: showing pays nothing, a grant pays
// once, and closing without a grant pays nothing.
TEST_F(AdsServiceTest, RewardedCardPaysOnlyWhenThePlayerEarnedIt) {
    FakeAdPresenter presenter;
    AdsConfig config;
    config.presenter = &presenter;
    config.rewardedCountdownSeconds = 4.0f;
    Configure(config);

    // Watched to the end; a presenter that reports the reward twice still pays once.
    AdsService::LoadRewarded("unit-r", "brain");
    engine::MainThread::Drain();
    int extraLives = 0;
    ASSERT_TRUE(AdsService::ShowRewarded([&] { ++extraLives; }));
    ASSERT_EQ(presenter.rewardedCards.size(), 1u);
    EXPECT_FLOAT_EQ(presenter.rewardedCards[0].countdownSeconds, 4.0f);
    DrainAll();
    EXPECT_EQ(extraLives, 0);
    presenter.rewardedCards[0].onRewardGranted();
    presenter.rewardedCards[0].onRewardGranted();
    presenter.rewardedCards[0].onClosed();
    DrainAll();
    EXPECT_EQ(extraLives, 1);

    // Closed before the countdown ran out.
    AdsService::LoadRewarded("unit-r", "brain");
    engine::MainThread::Drain();
    ASSERT_TRUE(AdsService::ShowRewarded([&] { ++extraLives; }));
    // Index 1 is the second card, since the presenter keeps the cards of both runs. The count
    // stays at the 1 earned by the first.
    presenter.rewardedCards[1].onClosed();
    DrainAll();
    EXPECT_EQ(extraLives, 1);
}

TEST_F(AdsServiceTest, CleanRewardedDestroysTheHeldAdAndItsPendingReward) {
    AdsService::CleanRewarded();  // nothing held: nothing to do
    EXPECT_FALSE(AdsService::HasRewarded());

    FakeAdPresenter presenter;
    AdsConfig config;
    config.presenter = &presenter;
    Configure(config);
    AdsService::LoadRewarded("unit-r", "brain");
    engine::MainThread::Drain();
    // This extra pointer keeps the ad alive after the service lets go of it, so the test can see
    // that cleaning also made it unshowable.
    auto ad = AdsService::HeldRewarded();
    ASSERT_TRUE(ad);
    int extraLives = 0;
    ASSERT_TRUE(AdsService::ShowRewarded([&] { ++extraLives; }));

    AdsService::CleanRewarded();
    EXPECT_FALSE(AdsService::HasRewarded());
    EXPECT_FALSE(ad->CanShowAd());
    // The card is still open when the ad is cleaned, so its grant can arrive late; it must not pay
    // into a run that has moved on.
    presenter.rewardedCards[0].onRewardGranted();
    DrainAll();
    EXPECT_EQ(extraLives, 0);
}

TEST_F(AdsServiceTest, LoadRewardedDropsTheAdOfAnEarlierRun) {
    AdsService::LoadRewarded("unit-r", "brain");
    engine::MainThread::Drain();
    auto earlier = AdsService::HeldRewarded();
    ASSERT_TRUE(earlier);

    AdsService::LoadRewarded("unit-r", "brain");
    // The old ad goes at the call, not when the new one arrives, so until the drain there is no
    // rewarded ad to show.
    EXPECT_FALSE(AdsService::HasRewarded());
    EXPECT_FALSE(earlier->CanShowAd());
    engine::MainThread::Drain();
    EXPECT_TRUE(AdsService::HasRewarded());
    EXPECT_NE(AdsService::HeldRewarded(), earlier);
}

// Completion is queued like an ad load, so the callback has not run when Initialize returns.
TEST_F(AdsServiceTest, InitializeCompletesOnDrain) {
    int completed = 0;
    AdsSdk::Initialize([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    engine::MainThread::Drain();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(AdsSdk::IsInitialized());
}

}  // namespace
}  // namespace services::adstest
