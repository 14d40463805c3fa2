/*
 * Shows a row per skill with two bars, the recent score above the earlier one, the recent score as
 * a number and a sentence on the trend. BuildSkillsPanel makes the objects once, and the other
 * methods find them again by name, so both sides must use the same names. Arrange places them and
 * sets barWidth_, from which BarLength turns a score into a width; it then fills the rows again
 * from the kept profile_. Show without an argument loads a new profile and passes it to the other
 * Show, which keeps it and fills the rows.
 */
#include "game/shell/SkillsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/TextFormat.h"
#include "game/core/UiKit.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

// The landscape columns, with 16 between them: the name ends at 230 and the bars start at 246, a
// bar of 340 ends at 586 and the score starts at 602, its 72 end at 674 and the trend starts at
// 690. Changing one width means moving what follows it.
constexpr float kRowHeight = 56, kRowsTop = 52, kNameWidth = 230, kBarX = 246, kScoreX = 602, kTrendX = 690;

// Numbered by SkillIndex, which also sets the row's place from the top.
std::string RowName(Skill skill) { return "skill" + std::to_string(SkillIndex(skill)); }

// The path may lead through children, as in "legend/txtNow"; a missing object or text is passed
// over.
void SetText(GameObject* root, const std::string& path, const std::string& text) {
    if (GameObject* o = root->Find(path.c_str())) {
        if (auto* label = o->GetComponent<engine::Text>()) label->SetText(text);
    }
}

}  // namespace

// A bar's length for a score: at least its own roundness, so a low score still shows.
float SkillsPanel::BarLength(float score) const { return std::max(12.0f, barWidth_ * std::clamp(score, 0.0f, 100.0f) / 100.0f); }

// Places the legend and the rows for landscape or phone. barWidth_ has to be set before the
// closing Show, which sizes the bars by it.
void SkillsPanel::Arrange(engine::Vec2 size, bool portrait) {
    GameObject* root = gameObject();
    root->transform()->SetSize(size);
    if (!portrait) {
        barWidth_ = 340;
        Put(root->Find("legend"), kTopLeft, {0, 0}, {size.x, 36});
        Put(root->Find("legend/swatchNow"), kLeft, {kBarX, 0}, {28, 14});
        Put(root->Find("legend/txtNow"), kLeft, {kBarX + 36, 0}, {300, 32});
        Put(root->Find("legend/swatchBefore"), kLeft, {kBarX + 350, 0}, {28, 8});
        Put(root->Find("legend/txtBefore"), kLeft, {kBarX + 386, 0}, {360, 32});
        for (Skill skill : kSkills) {
            GameObject* row = root->Find(RowName(skill).c_str());
            if (!row) continue;
            // A row takes 56 and is 50 high, which leaves 6 between rows: the one with index 2
            // starts at 52 + 112 = 164.
            Put(row, kTopLeft, {0, kRowsTop + kRowHeight * static_cast<float>(SkillIndex(skill))}, {size.x, kRowHeight - 6});
            // The phone's arrangement hides the name, so it must be shown again after a turn to
            // landscape.
            row->Find("Name")->SetActive(true);
            Put(row->Find("Name"), kLeft, {0, 0}, {kNameWidth, kRowHeight - 6});
            Put(row->Find("track"), kLeft, {kBarX, 0}, {barWidth_, 34});
            Put(row->Find("Score"), kLeft, {kScoreX, 0}, {72, kRowHeight - 6});
            Put(row->Find("Trend"), kLeft, {kTrendX, 0}, {size.x - kTrendX, kRowHeight - 6});
        }
        // Fills the rows from the profile already kept, without loading it again, so that the bars
        // take the new width.
        Show(profile_);
        return;
    }
    // On a phone: the legend's two keys one above the other, and each skill in two lines,
    // its trend (which names it) over its bars and score, so that no text shrinks.
    constexpr float kLegendLine = 30, kScoreWidth = 72, kTrackHeight = 34;
    Put(root->Find("legend"), kTopLeft, {0, 0}, {size.x, 2 * kLegendLine});
    Put(root->Find("legend/swatchNow"), kTopLeft, {0, (kLegendLine - 14) / 2}, {28, 14});
    Put(root->Find("legend/txtNow"), kTopLeft, {36, 0}, {size.x - 36, kLegendLine});
    Put(root->Find("legend/swatchBefore"), kTopLeft, {0, kLegendLine + (kLegendLine - 8) / 2}, {28, 8});
    Put(root->Find("legend/txtBefore"), kTopLeft, {36, kLegendLine}, {size.x - 36, kLegendLine});
    const float rowsTop = 2 * kLegendLine + 12;
    const int rows = static_cast<int>(std::size(kSkills));
    // A row is at most 112 high and less when the skills have to share a lower panel.
    const float rowHeight = std::min(2 * kRowHeight, (size.y - rowsTop) / static_cast<float>(rows));
    // What the row leaves above the bars: 112 - 6 - 34 - 2 = 70 for a full row. The minimum of 24
    // means that a row needs 66 for both its lines to fit.
    const float trendHeight = std::max(24.0f, rowHeight - 6 - kTrackHeight - 2);
    // The score's 72 and a gap of 8 come off the width, so a panel of 664 has bars of up to 584.
    barWidth_ = std::max(60.0f, size.x - kScoreWidth - 8);
    for (Skill skill : kSkills) {
        GameObject* row = root->Find(RowName(skill).c_str());
        if (!row) continue;
        Put(row, kTopLeft, {0, rowsTop + rowHeight * static_cast<float>(SkillIndex(skill))}, {size.x, rowHeight - 6});
        row->Find("Name")->SetActive(false);
        Put(row->Find("Trend"), kTopLeft, {0, 0}, {size.x, trendHeight});
        Put(row->Find("track"), kTopLeft, {0, trendHeight + 2}, {barWidth_, kTrackHeight});
        Put(row->Find("Score"), kTopLeft, {barWidth_ + 8, trendHeight + 2}, {kScoreWidth, kTrackHeight});
    }
    Show(profile_);
}

// Picks the sentence for the kind of trend and fills in the skill's name, with the percentage for
// a rise or a fall. The switch has no default, so a compiler that warns of unhandled values can
// point out a new kind; one that matches no case falls through to the bare name.
std::string SkillsPanel::TrendText(const SkillTrend& t) {
    const std::string& name = LocalizationText::GetText(SkillNameKey(t.skill));
    switch (t.kind) {
        case SkillTrend::Kind::TooFew: return FillText(LocalizationText::GetText("skill_few"), {name});
        case SkillTrend::Kind::NoBase: return FillText(LocalizationText::GetText("skill_first"), {name});
        case SkillTrend::Kind::Up: return FillText(LocalizationText::GetText("skill_up"), {name, std::to_string(t.percent)});
        case SkillTrend::Kind::Down: return FillText(LocalizationText::GetText("skill_down"), {name, std::to_string(t.percent)});
        case SkillTrend::Kind::Steady: return FillText(LocalizationText::GetText("skill_steady"), {name});
    }
    return name;
}

void SkillsPanel::SetLabels() {
    GameObject* root = gameObject();
    SetText(root, "legend/txtNow", LocalizationText::GetText("skill_now"));
    SetText(root, "legend/txtBefore", LocalizationText::GetText("skill_before"));
    for (Skill skill : kSkills) SetText(root, RowName(skill) + "/Name", LocalizationText::GetText(SkillNameKey(skill)));
}

void SkillsPanel::Show() { Show(SkillProfile::Load()); }

// Also called with profile_ itself, by Arrange, so the assignment must bear copying the profile
// onto itself.
void SkillsPanel::Show(const SkillProfile& profile) {
    profile_ = profile;
    // Set again on each filling, so the names and the legend are in the same language as the
    // trends written below.
    SetLabels();
    for (const SkillTrend& t : profile_.Skills()) {
        GameObject* row = gameObject()->Find(RowName(t.skill).c_str());
        if (!row) continue;
        GameObject* now = row->Find("track/now");
        GameObject* before = row->Find("track/before");
        // A period without enough behind it shows no bar, rather than a shortest one that would
        // look like a low score. The trend's sentence is written in either case.
        now->SetActive(t.now.enough);
        before->SetActive(t.before.enough);
        // With bars of 340 a score of 50 is 170 wide; a score of 2 would be 6.8 and is drawn as
        // 12.
        if (t.now.enough) now->transform()->SetSize({BarLength(t.now.score), 14});
        if (t.before.enough) before->transform()->SetSize({BarLength(t.before.score), 8});
        // The number is rounded but the bar is not: 71.5 shows as 72 with a bar for 71.5.
        SetText(row, "Score", t.now.enough ? std::to_string(static_cast<int>(std::lround(t.now.score))) : "");
        SetText(row, "Trend", TrendText(t));
    }
}

SkillsPanel* BuildSkillsPanel(engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    GameObject* root = Node(parent, "skills", kTopLeft, position, size);
    auto* panel = root->AddComponent<SkillsPanel>();

    // Which bar is which: the last 30 days above, the 30 before them below.
    GameObject* legend = Node(root, "legend", kTopLeft, {0, 0}, {size.x, 36});
    Box(legend, "swatchNow", palette::primary, 4, kLeft, {kBarX, 0}, {28, 14})->raycastTarget = false;
    Label(legend, "txtNow", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {kBarX + 36, 0}, {300, 32});
    Box(legend, "swatchBefore", palette::accent, 4, kLeft, {kBarX + 350, 0}, {28, 8})->raycastTarget = false;
    Label(legend, "txtBefore", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {kBarX + 386, 0},
          {360, 32});

    for (Skill skill : kSkills) {
        const float y = kRowsTop + kRowHeight * static_cast<float>(SkillIndex(skill));
        GameObject* row = Node(root, RowName(skill), kTopLeft, {0, y}, {size.x, kRowHeight - 6});
        engine::Text* name = Label(row, "Name", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kLeft, {0, 0},
                                   {kNameWidth, kRowHeight - 6}, engine::FontWeight::Bold);
        // A long name shrinks to stay within its column, down to 4 below the small text size.
        name->bestFit = true;
        name->minSize = palette::type::small - 4;
        engine::Image* track = Box(row, "track", palette::primarySoft, 8, kLeft, {kBarX, 0}, {340, 34});
        track->raycastTarget = false;
        // Both bars are children of the track, so they move with it in either arrangement. In its
        // height of 34 this one spans 5 to 19 and the earlier one 23 to 31.
        Box(track->gameObject(), "now", palette::primary, 6, kTopLeft, {0, 5}, {12, 14})->raycastTarget = false;
        Box(track->gameObject(), "before", palette::accent, 4, kTopLeft, {0, 23}, {12, 8})->raycastTarget = false;
        Label(row, "Score", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kLeft, {kScoreX, 0}, {72, kRowHeight - 6},
              engine::FontWeight::Bold);
        Label(row, "Trend", "", palette::type::small, palette::muted, TextAlign::MiddleLeft, kLeft, {kTrendX, 0},
              {size.x - kTrendX, kRowHeight - 6});
    }
    panel->SetLabels();
    // Hidden until the progress screen shows it for the Skills tab; Show fills the rows without
    // making the panel visible.
    root->SetActive(false);
    return panel;
}

}  // namespace game
