#pragma once
// The progress screen, over the main menu: per mode and difficulty a chart of the last
// fifty scores (a score scale, gridlines, the dates of the runs, the personal best
// marked, the average of the last ten as a level line), the best and the average, and a
// bar per mini-game of its solve rate, so a player sees their strong and weak games.
// Right to left in a right-to-left language: the chart's time runs leftwards. On a
// phone the chart and the bars are two panes behind a third row of tabs. Beside the modes,
// the "Skills" tab (SkillsPanel) spans every mode and difficulty; under the best, its
// place among every player's (WorldRank).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
    // The chart's size and whether the two panes share the screen (landscape) or take
    // turns (portrait, pane 0 the scores, 1 the games); set by the layer's arrangement.
    void SetShape(engine::Vec2 chartSize, bool panesTakeTurns);
    void ShowPane(int pane);
    // The Skills tab instead of a mode's charts.
    void ShowSkills();
    bool SkillsShown() const { return skillsShown_; }

    const std::string& mode() const { return mode_; }
    int difficulty() const { return difficulty_; }
    int pane() const { return pane_; }
    const ProgressStats& stats() const { return stats_; }

private:
    void Build();
    void ShowPanes();
    bool skillsShown_ = false;
    std::string mode_ = "iq";
    int difficulty_ = 2;
    int pane_ = 0;
    bool panesTakeTurns_ = false;
    engine::Vec2 chartSize_{640, 300};
    ProgressStats stats_;
};

// The layer (hidden) with its controller; the close button and the back key close it.
engine::GameObject* BuildProgressLayer(engine::GameObject* parent);

}  // namespace game
