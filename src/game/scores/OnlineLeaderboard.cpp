/*
 * Keeps the online choice as a stored preference that counts as on until one is written, and
 * passes it to the HTTP backend; SetOn stores first because Apply reads it back.
 */
#include "game/scores/OnlineLeaderboard.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"

namespace game {

bool OnlineLeaderboard::IsOn() { return engine::PlayerPrefs::GetInt(kPrefKey, 1) != 0; }

void OnlineLeaderboard::SetOn(bool on) {
    engine::PlayerPrefs::SetInt(kPrefKey, on ? 1 : 0);
    Apply();
    engine::Log::Info(std::string("The online leaderboard is ") + (on ? "on" : "off: no request leaves the game"));
}

void OnlineLeaderboard::Apply() { services::HttpLeaderboardBackend::SetRequestsAllowed(IsOn()); }

}  // namespace game
