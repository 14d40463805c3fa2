#pragma once
// The best score's place among every player's, on the progress screen ("World place: 1,204
// of 56,310"). It is asked of the leaderboard service in the background at most once a day
// for each collection and best score, and shown from the answer kept in the preference
// store ("WORLD_RANK_<collection>") until the next day's arrives. Nothing is shown without
// an answer, nor while the online leaderboard is off.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace services {
class LeaderboardStore;
}

namespace game {

class WorldRank : public engine::Component {
public:
    engine::Text* label = nullptr;

    // collection "" or best 0: nothing to show.
    void Show(const std::string& collection, float best);

    // The kept answer, as stored: "2027-01-31|172.8|1203|56310".
    struct Kept {
        std::string date;
        float score = 0;
        long long higher = 0;
        long long total = 0;
    };
    static std::string KeyFor(const std::string& collection) { return "WORLD_RANK_" + collection; }
    static bool Read(const std::string& collection, Kept& out);
    static std::string Text(long long higher, long long total);

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<services::LeaderboardStore> store_;
    int request_ = 0;
};

WorldRank* BuildWorldRank(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

}  // namespace game
