#pragma once
// The line on the results screen that says where the score stands: among every player's
// best when the leaderboard service answers ("Better than 73 % of players"), else among
// the player's own runs of that mode and difficulty ("Your 3rd best of 41"). It never shows
// a number it does not have: the line stays empty until one of the two is known, and the
// share of players comes only from the service's own count.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/leaderboard/DocumentBackend.h"

namespace engine {
class Text;
}

namespace services {
class LeaderboardStore;
}

namespace game {

struct RunRecord;

class RankLine : public engine::Component {
public:
    engine::Text* label = nullptr;

    // For the run just recorded (run.mode empty: no run, no line): asks the service where
    // score stands in collection, and shows the history's line when it cannot answer.
    void Show(const std::string& collection, const RunRecord& run);

    // "Better than 73 % of players": the share of the service's documents not above the
    // score, rounded down; nullopt when the collection is empty.
    static std::optional<std::string> WorldText(const services::RankCount& rank);
    // "Your 3rd best of 41" for the run ranked 1 + higher among total runs.
    static std::string HistoryText(int higher, int total);

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<services::LeaderboardStore> store_;
    int request_ = 0;
};

// The label with its controller under parent (hidden text until it knows).
RankLine* BuildRankLine(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

}  // namespace game
