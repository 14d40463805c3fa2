/*
 * Follows the consent sequence from start to stored answer: update the consent information, load a
 * form, show it when an answer is required, store the answer and load a fresh form. The steps are
 * posted, so DrainAll carries the flow until it ends or waits at the presenter, whose stored
 * callback the tests call as the player. Answers live in the fixture's store, which outlasts a new
 * Configure and so can play the part of the next launch. The pointer returned by Create must be
 * kept for as long as the flow should go on.
 */
#include "services/ads/ConsentFlow.h"

#include "services/ads/AdsTestFixture.h"

namespace services::adstest {
namespace {

using ::testing::ElementsAre;

// Compared as a whole with what the SDK received, so the order counts as well as the content.
const std::vector<std::string> kTestDevices = {
    "0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210",
    "00112233445566778899AABBCCDDEEFF", "3f2504e0-4f89-11d3-9a0c-0305e82c3301"};

class ConsentFlowTest : public AdsFixture {
protected:
    // Configure adds the fixture's store to this config. A second call within a test keeps that
    // store and the calls the presenter has recorded so far.
    void UsePresenter() {
        AdsConfig config;
        config.presenter = &presenter;
        Configure(config);
    }
    FakeAdPresenter presenter;
};

TEST_F(ConsentFlowTest, StartConfiguresTheSdkForTheTestDevices) {
    auto flow = ConsentFlow::Create(kTestDevices);
    flow->Start();
    // Checked without a drain, because Start sets the request configuration before it returns.
    EXPECT_EQ(AdsSdk::GetRequestConfiguration().testDeviceIds, kTestDevices);
    EXPECT_EQ(AdsSdk::GetRequestConfiguration().tagForChildDirectedTreatment, TagForChildDirectedTreatment::False);
}

TEST_F(ConsentFlowTest, AsksOnceThenRemembersTheAnswerAcrossRuns) {
    UsePresenter();
    auto flow = ConsentFlow::Create(kTestDevices);
    flow->Start();
    EXPECT_TRUE(presenter.consentAnswers.empty()) << "nothing may happen before the queue is drained";
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);

    DrainAll();
    ASSERT_EQ(presenter.consentAnswers.size(), 1u);
    // The update alone moves the status from Unknown to Required; the store stays at None until
    // the player answers.
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
    EXPECT_EQ(store.Get(), ConsentAnswer::None);
    auto askedWith = flow->consentForm();
    ASSERT_TRUE(askedWith);

    presenter.consentAnswers[0](true);
    // The answer takes effect inside the callback: store and status have changed before the queue
    // runs again.
    EXPECT_EQ(store.Get(), ConsentAnswer::Accepted);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    DrainAll();
    // After the answer the flow loads a fresh form, but does not ask again.
    EXPECT_EQ(presenter.consentAnswers.size(), 1u);
    EXPECT_TRUE(flow->consentForm());
    // askedWith keeps the old form alive, so a different address proves that a new form was
    // loaded.
    EXPECT_NE(flow->consentForm(), askedWith);

    // Next launch: a new session over the same store.
    UsePresenter();
    auto nextRun = ConsentFlow::Create(kTestDevices);
    nextRun->Start();
    DrainAll();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    // The presenter counts over both runs, so 1 is the question of the first run and the second
    // asked nothing.
    EXPECT_EQ(presenter.consentAnswers.size(), 1u);
    EXPECT_TRUE(lines.empty());
}

// With no presenter to ask, the dialog answers for itself with a rejection. That counts as an
// answer, so the status ends as Obtained, not Required.
TEST_F(ConsentFlowTest, WithoutPresenterTheDialogRejects) {
    auto flow = ConsentFlow::Create(kTestDevices);
    flow->Start();
    DrainAll();
    EXPECT_EQ(store.Get(), ConsentAnswer::Rejected);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentFlowTest, EachErrorIsLoggedOnceAndStopsTheFlow) {
    struct Case {
        const char* name;
        bool failUpdate, failLoad, failShow;
        std::string line;
        bool formKept;
        ConsentStatus status;
    };
    // One failure is switched on per row, and the later it strikes, the more is left: after update
    // no form and status Unknown, after load no form but Required, after show Required with the
    // form kept.
    const Case cases[] = {
        {"update", true, false, false,
         "consent information update failed with error : Code: 1, Message: Consent information update failed", false,
         ConsentStatus::Unknown},
        {"load", false, true, false, "consent form failed to load with error : Code: 1, Message: Consent form failed to load",
         false, ConsentStatus::Required},
        {"show", false, false, true, "consent form failed to show with error : Code: 1, Message: Consent form failed to show",
         true, ConsentStatus::Required},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // With a remembered answer the flow would not ask, and the show failure could not be
        // reached.
        store.Set(ConsentAnswer::None);
        AdsConfig config;
        config.presenter = &presenter;
        config.failConsentUpdate = c.failUpdate;
        config.failConsentFormLoad = c.failLoad;
        config.failConsentFormShow = c.failShow;
        Configure(config);

        auto flow = ConsentFlow::Create(kTestDevices);
        flow->Start();
        DrainAll();
        EXPECT_THAT(lines, ElementsAre(c.line));
        EXPECT_EQ(flow->consentForm() != nullptr, c.formKept);
        EXPECT_EQ(ConsentInformation::ConsentStatus(), c.status);
        EXPECT_TRUE(presenter.consentAnswers.empty());
        // A failure must not be stored as an answer, or the player would not be asked at the next
        // launch.
        EXPECT_EQ(store.Get(), ConsentAnswer::None);
    }
}

TEST_F(ConsentFlowTest, AFlowReleasedBeforeTheReplyIsSkipped) {
    UsePresenter();
    auto flow = ConsentFlow::Create(kTestDevices);
    flow->Start();
    // Start has already posted its work, so the queue still runs it; finding the flow gone, it
    // asks nothing.
    flow.reset();  // the menu left its scene
    DrainAll();
    EXPECT_TRUE(presenter.consentAnswers.empty());
}

TEST_F(ConsentFlowTest, PrivacyOptionsAskAgainAndReplaceTheAnswer) {
    UsePresenter();
    auto flow = ConsentFlow::Create(kTestDevices);
    flow->Start();
    DrainAll();
    ASSERT_EQ(presenter.consentAnswers.size(), 1u);
    presenter.consentAnswers[0](false);
    DrainAll();

    std::vector<std::optional<FormError>> results;
    // Called without the flow, and it asks although an answer is already stored.
    ConsentForm::ShowPrivacyOptionsForm([&](std::optional<FormError> error) { results.push_back(error); });
    DrainAll();
    ASSERT_EQ(presenter.consentAnswers.size(), 2u);
    EXPECT_TRUE(results.empty()) << "the callback waits for the answer";
    presenter.consentAnswers[1](true);
    presenter.consentAnswers[1](false);  // a second report of the same dialog is ignored
    DrainAll();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].has_value());
    // The acceptance replaced the earlier rejection, and the late second report did not overwrite
    // it.
    EXPECT_EQ(store.Get(), ConsentAnswer::Accepted);
}

TEST_F(ConsentFlowTest, FormRulesOfTheModule) {
    std::vector<std::optional<FormError>> loadErrors;
    std::shared_ptr<ConsentForm> form;
    // Before any update the module cannot load a form.
    ConsentForm::Load([&](std::shared_ptr<ConsentForm>, std::optional<FormError> error) { loadErrors.push_back(error); });
    DrainAll();
    ASSERT_EQ(loadErrors.size(), 1u);
    ASSERT_TRUE(loadErrors[0]);
    EXPECT_EQ(loadErrors[0]->code, ConsentForm::kErrorNotUpdated);

    // Outside the EEA consent is not required.
    ConsentRequestParameters outside;
    outside.debugSettings.debugGeography = DebugGeography::NotEEA;
    ConsentInformation::Update(outside, {});
    DrainAll();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::NotRequired);

    // A form shows once.
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> loaded, std::optional<FormError>) { form = std::move(loaded); });
    DrainAll();
    ASSERT_TRUE(form);
    std::vector<std::optional<FormError>> showResults;
    form->Show([&](std::optional<FormError> error) { showResults.push_back(error); });
    // Both calls come before the drain, so the form counts as used from the first Show on, not
    // from its reply. The results arrive in call order: success, then kErrorAlreadyUsed.
    form->Show([&](std::optional<FormError> error) { showResults.push_back(error); });
    DrainAll();
    ASSERT_EQ(showResults.size(), 2u);
    EXPECT_FALSE(showResults[0]);
    ASSERT_TRUE(showResults[1]);
    EXPECT_EQ(showResults[1]->code, ConsentForm::kErrorAlreadyUsed);
    // Showing a form where none is required leaves the status as it was.
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::NotRequired);

    // Reset clears the answer and the status together, which brings back the state before any
    // update.
    ConsentInformation::Reset();
    EXPECT_EQ(store.Get(), ConsentAnswer::None);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
}

}  // namespace
}  // namespace services::adstest
