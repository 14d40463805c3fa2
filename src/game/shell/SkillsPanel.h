#pragma once
// The progress screen's "Skills" tab: a bar for each of the seven skills, the last 30 days
// over the 30 days before, its score, and its trend in words ("Memory: up 12 % this
// month"); a skill with too few rounds says so instead of showing a number. Drawn with the
// UI kit's boxes and labels, so it mirrors in a right-to-left language with the rest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/scores/SkillProfile.h"

namespace game {

class SkillsPanel : public engine::Component {
public:
    // Reads the profile from the history and shows it.
    void Show();
    void Show(const SkillProfile& profile);
    // The labels of the language now (names, legend), also while hidden.
    void SetLabels();
    const SkillProfile& Profile() const { return profile_; }
    // Lays the rows out in a box of that size: on a wide screen each skill on one line (name,
    // bars, score, trend); in portrait the trend goes under its bars.
    void Arrange(engine::Vec2 size, bool portrait);

    // The trend in words, as the row shows it.
    static std::string TrendText(const SkillTrend& trend);

private:
    float BarLength(float score) const;
    SkillProfile profile_;
    float barWidth_ = 340;
};

// The panel (hidden) under parent, at the place the mode's charts take.
SkillsPanel* BuildSkillsPanel(engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size);

}  // namespace game
