/*
 * Keeps at most one interstitial and one rewarded ad in static slots and takes each through load,
 * hold, show and destroy. Load replies are posted, so a slot is normally empty between a request
 * and its reply, and a show in that gap returns false. Showing an interstitial also requests its
 * successor, while a rewarded ad is replaced when LoadRewarded is called again.
 */
#include "services/ads/AdsService.h"

#include <charconv>

#include "engine/platform/Charconv.h"

namespace services {
namespace {
// GameHelper.interstitial and SurvivalMode.rewardedInterstitialAd of the game.
std::shared_ptr<InterstitialAd>& Interstitial() {
    // Created on the first call and returned by reference, so callers can both test and replace
    // the held ad.
    static std::shared_ptr<InterstitialAd> ad;
    return ad;
}
std::shared_ptr<RewardedInterstitialAd>& Rewarded() {
    static std::shared_ptr<RewardedInterstitialAd> ad;
    return ad;
}

template <typename Ad>
void DestroyAndDrop(std::shared_ptr<Ad>& held) {
    // Dropping the pointer is not enough: a caller of HeldInterstitial or HeldRewarded may still
    // own the ad, and Destroy is what stops its pending callbacks.
    if (held) held->Destroy();
    held.reset();
}

std::string ErrorText(const std::optional<AdError>& error) {
    return error ? error->ToString() : std::string("no ad returned");
}

// Shortest text that reads back as the same number: 1 -> "1", 2.5 -> "2.5".
std::string AmountText(double amount) {
    char buffer[64];
    auto result = engine::ToChars(buffer, buffer + sizeof buffer, amount);
    // result.ptr marks the end of the written text, so the string is built from that range and
    // needs no terminator.
    return std::string(buffer, result.ptr);
}
}  // namespace

void AdsService::RequestInterstitial(const std::string& unitId) {
    DestroyAndDrop(Interstitial());
    InterstitialAd::Load(unitId, AdRequest{},
                         [](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             if (error || !ad) {
                                 AdsLog::Warning("interstitial ad failed to load an ad with error : " +
                                                 ErrorText(error));
                                 // The slot is left as it is, and nothing retries until the next
                                 // request.
                                 return;
                             }
                             AdsLog::Info("Interstitial ad loaded with response : " +
                                          ad->GetResponseInfo().ToString());
                             // Two requests in flight: keep the later ad, release the other.
                             DestroyAndDrop(Interstitial());
                             Interstitial() = std::move(ad);
                         });
}

bool AdsService::ShowInterstitial(const std::string& unitId, const std::function<void()>& onShown) {
    bool shown = false;
    if (Interstitial() && Interstitial()->CanShowAd()) {
        AdsLog::Info("Showing interstitial ad.");
        Interstitial()->Show();
        if (onShown) onShown();
        shown = true;
    } else {
        AdsLog::Info("Interstitial ad is not ready yet.");
    }
    // This destroys the ad just shown, so its onAdClosed will not arrive. The caller's signal is
    // onShown, which runs right after Show and does not wait for the player to close the card.
    RequestInterstitial(unitId);
    return shown;
}

void AdsService::LoadRewarded(const std::string& unitId, const std::string& keyword) {
    DestroyAndDrop(Rewarded());
    AdsLog::Info("Loading the rewarded interstitial ad.");
    AdRequest request;
    request.keywords.push_back(keyword);
    RewardedInterstitialAd::Load(unitId, request,
                                 [](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
                                     if (error || !ad) {
                                         AdsLog::Warning(
                                             "rewarded interstitial ad failed to load an ad with error : " +
                                             ErrorText(error));
                                         return;
                                     }
                                     AdsLog::Info("Rewarded interstitial ad loaded with response : " +
                                                  ad->GetResponseInfo().ToString());
                                     DestroyAndDrop(Rewarded());
                                     Rewarded() = std::move(ad);
                                 });
}

// The shown ad stays in its slot because the reward reaches it through a weak reference: a
// LoadRewarded, CleanRewarded or Reset before the posted reward runs cancels onExtraLife. No
// replacement is loaded here.
bool AdsService::ShowRewarded(std::function<void()> onExtraLife) {
    if (!Rewarded() || !Rewarded()->CanShowAd()) return false;
    Rewarded()->Show([onExtraLife = std::move(onExtraLife)](Reward reward) {
        // With the default reward this logs type extra_life and amount 1; the amount does not
        // multiply the call below.
        AdsLog::Info("Rewarded interstitial ad rewarded the user. Type: " + reward.type +
                     ", amount: " + AmountText(reward.amount) + ".");
        if (onExtraLife) onExtraLife();
    });
    return true;
}

void AdsService::CleanRewarded() { DestroyAndDrop(Rewarded()); }

// Turns false once the ad is shown, although the ad is still held, so it can differ from
// HasRewarded.
bool AdsService::RewardedReady() { return Rewarded() && Rewarded()->CanShowAd(); }

void AdsService::SetLogSink(AdsLog::Sink sink) { AdsLog::SetSink(std::move(sink)); }

bool AdsService::HasInterstitial() { return Interstitial() != nullptr; }
bool AdsService::HasRewarded() { return Rewarded() != nullptr; }
std::shared_ptr<InterstitialAd> AdsService::HeldInterstitial() { return Interstitial(); }
std::shared_ptr<RewardedInterstitialAd> AdsService::HeldRewarded() { return Rewarded(); }

// Loads in flight are not cancelled; a successful reply that arrives later fills its slot again.
void AdsService::Reset() {
    DestroyAndDrop(Interstitial());
    DestroyAndDrop(Rewarded());
}

}  // namespace services
