// Whatever file lies where the run history should be: opened by the game (which may move
// it aside and copy what it can read into a fresh one), read by every screen that shows
// it, and written by the next finished run.
#include "FuzzSupport.h"
#include "game/scores/RunHistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::RunHistory;
    fuzz::ClearScratch();
    const std::string path = (fuzz::Scratch() / RunHistory::kFileName).string();
    fuzz::WriteFile(path, data, size);
    RunHistory::Open(path);
    for (const game::RunRecord& run : RunHistory::All()) RunHistory::Find(run.id);
    for (const char* mode : {"iq", "survival"}) {
        RunHistory::RecentScores(mode, 2, 30);
        RunHistory::BestScore(mode, 2);
        RunHistory::RunCount(mode, 2);
        RunHistory::Totals(mode, 2);
    }
    RunHistory::DailyDates();
    game::RunRecord run;
    run.mode = "iq";
    run.games.push_back({3, {true, false}, 1.25f, 12.5f, {2, 3}});
    RunHistory::Append(run);
    RunHistory::Close();
    fuzz::ClearScratch();
    return 0;
}
