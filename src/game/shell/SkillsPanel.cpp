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

constexpr float kRowHeight = 56, kRowsTop = 52, kNameWidth = 230, kBarX = 246, kScoreX = 602, kTrendX = 690;

std::string RowName(Skill skill) { return "skill" + std::to_string(SkillIndex(skill)); }

void SetText(GameObject* root, const std::string& path, const std::string& text) {
    if (GameObject* o = root->Find(path.c_str())) {
        if (auto* label = o->GetComponent<engine::Text>()) label->SetText(text);
    }
}

}  // namespace

// A bar's length for a score: at least its own roundness, so a low score still shows.
float SkillsPanel::BarLength(float score) const { return std::max(12.0f, barWidth_ * std::clamp(score, 0.0f, 100.0f) / 100.0f); }

void SkillsPanel::Arrange(engine::Vec2 size, bool portrait) {
    GameObject* root = gameObject();
    root->transform()->SetSize(size);
    const float legendHalf = size.x / 2;
    Put(root->Find("legend"), kTopLeft, {0, 0}, {size.x, 36});
    if (!portrait) {
        barWidth_ = 340;
        Put(root->Find("legend/swatchNow"), kLeft, {kBarX, 0}, {28, 14});
        Put(root->Find("legend/txtNow"), kLeft, {kBarX + 36, 0}, {300, 32});
        Put(root->Find("legend/swatchBefore"), kLeft, {kBarX + 350, 0}, {28, 8});
        Put(root->Find("legend/txtBefore"), kLeft, {kBarX + 386, 0}, {360, 32});
    } else {
        Put(root->Find("legend/swatchNow"), kLeft, {0, 0}, {28, 14});
        Put(root->Find("legend/txtNow"), kLeft, {36, 0}, {legendHalf - 44, 32});
        Put(root->Find("legend/swatchBefore"), kLeft, {legendHalf, 0}, {28, 8});
        Put(root->Find("legend/txtBefore"), kLeft, {legendHalf + 36, 0}, {legendHalf - 36, 32});
    }
    // In portrait: the name over its bars and score, the trend under them, every row in
    // the panel's height.
    const int rows = static_cast<int>(std::size(kSkills));
    const float rowHeight = portrait ? std::min(2 * kRowHeight, (size.y - kRowsTop) / static_cast<float>(rows)) : kRowHeight;
    const float line = portrait ? (rowHeight - 6) / 2 : kRowHeight - 6;  // a line's height
    const float nameWidth = portrait ? std::min(kNameWidth, size.x * 0.36f) : kNameWidth;
    const float barX = nameWidth + 16;
    if (portrait) barWidth_ = std::max(60.0f, size.x - barX - 72 - 16);
    for (Skill skill : kSkills) {
        GameObject* row = root->Find(RowName(skill).c_str());
        if (!row) continue;
        Put(row, kTopLeft, {0, kRowsTop + rowHeight * static_cast<float>(SkillIndex(skill))}, {size.x, rowHeight - 6});
        const float lineY = portrait ? -line / 2 : 0;  // the first line's middle, from the row's
        Put(row->Find("Name"), kLeft, {0, lineY}, {nameWidth, line});
        Put(row->Find("track"), kLeft, {barX, lineY}, {barWidth_, 34});
        Put(row->Find("Score"), kLeft, {barX + barWidth_ + 16, lineY}, {72, line});
        if (portrait) Put(row->Find("Trend"), kLeft, {0, line / 2}, {size.x, line});
        else Put(row->Find("Trend"), kLeft, {kTrendX, 0}, {size.x - kTrendX, line});
    }
    Show(profile_);
}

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

void SkillsPanel::Show(const SkillProfile& profile) {
    profile_ = profile;
    SetLabels();
    for (const SkillTrend& t : profile_.Skills()) {
        GameObject* row = gameObject()->Find(RowName(t.skill).c_str());
        if (!row) continue;
        GameObject* now = row->Find("track/now");
        GameObject* before = row->Find("track/before");
        now->SetActive(t.now.enough);
        before->SetActive(t.before.enough);
        if (t.now.enough) now->transform()->SetSize({BarLength(t.now.score), 14});
        if (t.before.enough) before->transform()->SetSize({BarLength(t.before.score), 8});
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
        name->bestFit = true;
        name->minSize = palette::type::small - 4;
        engine::Image* track = Box(row, "track", palette::primarySoft, 8, kLeft, {kBarX, 0}, {340, 34});
        track->raycastTarget = false;
        Box(track->gameObject(), "now", palette::primary, 6, kTopLeft, {0, 5}, {12, 14})->raycastTarget = false;
        Box(track->gameObject(), "before", palette::accent, 4, kTopLeft, {0, 23}, {12, 8})->raycastTarget = false;
        Label(row, "Score", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kLeft, {kScoreX, 0}, {72, kRowHeight - 6},
              engine::FontWeight::Bold);
        Label(row, "Trend", "", palette::type::small, palette::muted, TextAlign::MiddleLeft, kLeft, {kTrendX, 0},
              {size.x - kTrendX, kRowHeight - 6});
    }
    panel->SetLabels();
    root->SetActive(false);
    return panel;
}

}  // namespace game
