#pragma once
// The parents' choice whether the game may reach the online leaderboard at all ("Online
// leaderboard: on / off" in the parents' area), kept in the preference store. While it is
// off no request leaves the game, whichever screen asks: no top ten, no save, no rank, no
// delete; the local tables and the history go on as before.
namespace game {

class OnlineLeaderboard {
public:
    static constexpr const char* kPrefKey = "ONLINE_LEADERBOARD";  // 1 on (the default), 0 off

    static bool IsOn();
    // Stores the choice and applies it at once.
    static void SetOn(bool on);
    // Applies the stored choice: at start-up, before the leaderboard's backend starts (its
    // first act may be to send what waits in the outbox).
    static void Apply();
};

}  // namespace game
