/*
 * Forwards advert, link and share requests to the services and the device, taking ad units, store
 * addresses and share text from Settings at each call. The mode flags are static data in the
 * header; only their reset is here.
 */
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

void GameHelper::ShowIntestitial() {
    services::AdsService::ShowInterstitial(engine::Settings::GetString("ads.interstitialUnit", ""),
                                           [] { engine::Time::timeScale = 1.0f; });
}

void GameHelper::openLinkRate() { engine::Device::OpenURL(engine::Settings::GetString("store.marketGame", "")); }

void GameHelper::openLinkQuorvel() { engine::Device::OpenURL(engine::Settings::GetString("store.marketQuorvel", "")); }

void GameHelper::openLink(const std::string& socialLink) { engine::Device::OpenURL(socialLink); }

void GameHelper::shareGame() {
    // A phone build hands an ACTION_SEND intent to the system; the desktop hands the same
    // recommendation text to the share sheet.
    services::ShareSheet::Instance().ShareText(engine::Settings::GetString("store.playStoreGame", ""),
                                               engine::Settings::GetString("share.title", "Cogniflux"));
}

// These values repeat the header's initialisers, so change both together. PRACTICE_NUM_GAMES needs
// it because MiniGame::Start lowers it to 6.
void GameHelper::ResetForTests() {
    DIFICULTAD = 2;
    SURVIVOR = false;
    PRACTICE = false;
    MUTE = 0;
    PRACTICE_NUM_GAMES = 10;
    PRACTICE_GAMES_RESULT.fill(0);
    SHOW_HELP = 1;
}

}  // namespace game
