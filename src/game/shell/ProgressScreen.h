#pragma once
// The progress screen, over the main menu: per mode and difficulty a line chart of the
// last fifty scores with the personal best marked, the best, its world place and the
// average of the last ten, and a bar per mini-game of its solve rate, so a player sees
// their strong and weak games; and the "Skills" tab (SkillsPanel), over every mode. Right
// to left in a right-to-left language: the chart's time runs leftwards.
#include <string>

#include "engine/core/Component.h"
#include "game/scores/ProgressStats.h"

namespace engine {
class Text;
}

namespace game {

class SkillsPanel;
class WorldRank;

class ProgressScreen : public engine::Component {
public:
    engine::GameObject* content = nullptr;  // rebuilt for every mode and difficulty shown
    engine::GameObject* layer = nullptr;
    engine::Text* titleLabel = nullptr;
    WorldRank* worldRank = nullptr;  // the best score's place among every player's
    SkillsPanel* skillsPanel = nullptr;

    // Shows the screen on the current difficulty's IQ test.
    void Open();
    void Close();
    // The texts of the language now; the menu sets them at its start-up so that the hidden
    // layer is prepared with them.
    void SetLabels();
    void Show(const std::string& mode, int difficulty);
    // The Skills tab instead of a mode's charts.
    void ShowSkills();
    bool SkillsShown() const { return skillsShown_; }

    const std::string& mode() const { return mode_; }
    int difficulty() const { return difficulty_; }
    const ProgressStats& stats() const { return stats_; }

private:
    void Build();
    bool skillsShown_ = false;
    std::string mode_ = "iq";
    int difficulty_ = 2;
    ProgressStats stats_;
};

// The layer (hidden) with its controller; the close button and the back key close it.
engine::GameObject* BuildProgressLayer(engine::GameObject* parent);

}  // namespace game
