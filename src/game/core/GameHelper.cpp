#include "game/core/GameHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "services/ads/AdsService.h"
#include "services/share/ShareSheet.h"

namespace game {

void GameHelper::RequestInterstitial() {
    services::AdsService::RequestInterstitial(engine::Settings::GetString("ads.interstitialUnit", ""));
}

void GameHelper::ShowInterstitial() {
    services::AdsService::ShowInterstitial(engine::Settings::GetString("ads.interstitialUnit", ""),
                                           [] { engine::Time::timeScale = 1.0f; });
}

// A phone opens the store app's market:// links; a desktop or a browser has nothing that
// opens them, so this build opens the store's pages on the web.
void GameHelper::OpenRatePage() { engine::Device::OpenURL(engine::Settings::GetString("store.playStoreGame", "")); }

void GameHelper::OpenMoreGames() { engine::Device::OpenURL(engine::Settings::GetString("store.moreGamesPage", "")); }

void GameHelper::OpenLink(const std::string& socialLink) { engine::Device::OpenURL(socialLink); }

void GameHelper::RecommendGame() {
    // A phone build hands an ACTION_SEND intent to the system; the desktop hands the same
    // recommendation text to the share sheet.
    services::ShareSheet::Instance().ShareText(engine::Settings::GetString("store.playStoreGame", ""),
                                               engine::Settings::GetString("share.title", "Cogniflux"),
                                               engine::Settings::GetString("share.subject", "Quorvel games"));
}

void GameHelper::ResetForTests() {
    difficulty = 2;
    survival = false;
    practice = false;
    soundMode = 0;
    practiceRounds = 10;
    practiceRoundsSolved.fill(0);
    practiceRoundByRound = false;
    practiceEndLevel = 0;
    showHelp = 1;
    showMascot = true;
}

}  // namespace game
