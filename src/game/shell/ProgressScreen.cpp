#include "game/shell/ProgressScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/Sprite.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/scores/ScoreWidgets.h"
#include "game/shell/SkillsPanel.h"
#include "game/shell/WorldRank.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

constexpr float kChartWidth = 620, kChartHeight = 280;

std::string Percent(float rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

// A plain white picture: only pictures turn when drawn, plain shapes stay upright. One per
// segment, because a sprite keeps a texture for the few sizes it is shown at.
std::shared_ptr<engine::Sprite> LineSprite() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
    return engine::Sprite::FromSurface("chartLine", surface);
}

// A thin line from a to b (chart coordinates from its top-left).
void Segment(GameObject* chart, Vec2 a, Vec2 b, engine::Color colour, float thickness) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    engine::Image* line = Box(chart, "segment", colour, 0, kCenter, {0, 0}, {length + thickness / 2, thickness});
    line->SetSprite(LineSprite());
    engine::Transform* t = line->gameObject()->transform();
    t->anchorMin = t->anchorMax = kTopLeft;
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    const float degrees = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    t->SetRotation(degrees);
    line->raycastTarget = false;
}

void Dot(GameObject* chart, const std::string& name, Vec2 at, float size, engine::Color colour) {
    Box(chart, name, colour, size / 2, kTopLeft, {at.x - size / 2, at.y - size / 2}, {size, size})->raycastTarget = false;
}

struct TabDef {
    const char* name;
    const char* key;
    Vec2 anchor;
    float x;
    float width;
};
constexpr TabDef kTabs[] = {
    {"tabIq", "menu_iqtest", kTopLeft, 32, 200},          {"tabSurvival", "menu_survival", kTopLeft, 244, 200},
    {"tabSkills", "prg_skills", kTopLeft, 456, 170},      {"tabDiff1", "diff_easy", kTopRight, -392, 170},
    {"tabDiff2", "diff_normal", kTopRight, -212, 170},    {"tabDiff3", "diff_hard", kTopRight, -32, 170},
};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));

void SetLabel(GameObject* root, const char* path, const std::string& text) {
    if (GameObject* o = root->Find(path)) {
        if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
    }
}

}  // namespace

void ProgressScreen::Open() {
    const int d = GameHelper::difficulty >= 1 && GameHelper::difficulty <= 3 ? GameHelper::difficulty : 2;
    SetLabels();
    if (layer) layer->SetActive(true);
    Show("iq", d);
    if (skillsPanel) {
        // Filled while hidden, and its labels made in the frames after, so the press on its
        // tab only shows it.
        skillsPanel->Show();
        engine::Canvas::PrepareWhileHidden(skillsPanel->gameObject());
    }
}

void ProgressScreen::Close() {
    if (layer) layer->SetActive(false);
}

void ProgressScreen::SetLabels() {
    if (!content) return;
    if (titleLabel) titleLabel->SetText(LocalizationText::GetText("prg_title"));
    for (const TabDef& tab : kTabs) {
        const std::string text = LocalizationText::GetText(tab.key);
        SetLabel(content, (std::string(tab.name) + "/Text").c_str(), text);
        SetLabel(content, (std::string(tab.name) + "/selected/Text").c_str(), text);
    }
    SetLabel(content, "txtEmpty", LocalizationText::GetText("prg_none"));
    SetLabel(content, "scores/txtHeading", LocalizationText::GetText("prg_scores"));
    SetLabel(content, "games/txtHeading", LocalizationText::GetText("prg_games"));
    if (skillsPanel) skillsPanel->SetLabels();
    for (int k = 0; k < GameCatalogue::Count(); ++k) {
        SetLabel(content, ("games/rows/bar" + std::to_string(k) + "/Name").c_str(), LocalizationText::GetText(GameCatalogue::NameKey(k)));
    }
}

void ProgressScreen::Show(const std::string& mode, int difficulty) {
    skillsShown_ = false;
    mode_ = mode;
    difficulty_ = difficulty;
    stats_ = ProgressStats::Load(mode_, difficulty_);
    Build();
}

void ProgressScreen::ShowSkills() {
    skillsShown_ = true;
    Build();
}

void ProgressScreen::Build() {
    if (!content) return;
    const bool mode = !skillsShown_;
    const bool selected[kTabCount] = {mode && mode_ == "iq",   mode && mode_ == "survival", skillsShown_,
                                      mode && difficulty_ == 1, mode && difficulty_ == 2,    mode && difficulty_ == 3};
    for (int i = 0; i < kTabCount; ++i) {
        if (GameObject* o = content->Find((std::string(kTabs[i].name) + "/selected").c_str())) o->SetActive(selected[i]);
        // The skills span every mode and difficulty: no difficulty to choose there.
        if (std::string_view(kTabs[i].name).starts_with("tabDiff")) {
            if (GameObject* tab = content->Find(kTabs[i].name)) tab->SetActive(mode);
        }
    }
    if (skillsPanel) {
        skillsPanel->gameObject()->SetActive(skillsShown_);
        if (skillsShown_) {
            for (const char* part : {"txtEmpty", "scores", "games"}) content->Find(part)->SetActive(false);
            skillsPanel->Show();
            return;
        }
    }
    const bool empty = stats_.runs == 0;
    content->Find("txtEmpty")->SetActive(empty);
    GameObject* left = content->Find("scores");
    GameObject* right = content->Find("games");
    left->SetActive(!empty);
    right->SetActive(!empty);
    GameObject* chart = left->Find("chart");
    for (int i = chart->childCount() - 1; i >= 0; --i) {
        GameObject* old = chart->GetChild(i);
        old->SetActive(false);
        GameObject::Destroy(old);
    }
    GameObject* rows = right->Find("rows");
    for (int i = 0; i < rows->childCount(); ++i) rows->GetChild(i)->SetActive(false);
    if (worldRank) {
        const int d = difficulty_ >= 1 && difficulty_ <= 3 ? difficulty_ : 0;
        const std::string collection = d == 0 ? "" : mode_ == "survival" ? GameHelper::kSurvivalCollections[d - 1]
                                                                         : GameHelper::kTestCollections[d - 1];
        worldRank->Show(empty ? "" : collection, stats_.best);
    }
    if (empty) return;

    // The chart of the last scores, oldest at the start of the reading direction.
    const int n = static_cast<int>(stats_.scores.size());
    float top = 10;
    for (float s : stats_.scores) top = std::max(top, s);
    top *= 1.15f;
    const float padX = 24, padY = 20;
    auto point = [&](int i) {
        const float x = n == 1 ? kChartWidth / 2 : padX + (kChartWidth - 2 * padX) * static_cast<float>(i) / static_cast<float>(n - 1);
        const float y = kChartHeight - padY - (kChartHeight - 2 * padY) * std::max(0.0f, stats_.scores[i]) / top;
        return Vec2{x, y};
    };
    // The average of the last ten as a quiet level line behind the scores.
    const float avgY = kChartHeight - padY - (kChartHeight - 2 * padY) * stats_.averageOfLastTen / top;
    Segment(chart, {padX, avgY}, {kChartWidth - padX, avgY}, palette::accent.WithAlpha(0.45f), 2);
    for (int i = 0; i + 1 < n; ++i) Segment(chart, point(i), point(i + 1), palette::primary, 3);
    for (int i = 0; i < n; ++i) Dot(chart, "point" + std::to_string(i), point(i), 9, palette::primary);
    if (stats_.bestInChart >= 0) {
        const Vec2 p = point(stats_.bestInChart);
        Dot(chart, "best", p, 18, palette::accent);
        Icon(chart, "bestStar", "star", palette::accent, kTopLeft, {p.x - 12, std::max(0.0f, p.y - 40)}, 24);
    }
    SetLabel(left, "txtBest", LocalizationText::GetText("prg_best") + ": " + FormatScore(stats_.best));
    SetLabel(left, "txtAverage", LocalizationText::GetText("prg_average") + ": " + FormatScore(stats_.averageOfLastTen));

    // A bar per game played: its share of solved repetitions.
    const int bars = static_cast<int>(stats_.bars.size());
    const float rowHeight = bars > 0 ? std::min(44.0f, 420.0f / bars) : 44.0f;
    for (int i = 0; i < bars; ++i) {
        const ProgressStats::Bar& bar = stats_.bars[i];
        GameObject* row = rows->Find(("bar" + std::to_string(bar.game)).c_str());
        if (!row) continue;
        row->SetActive(true);
        row->transform()->SetAnchoredPosition({0, rowHeight * i});
        GameObject* fill = row->Find("fill");
        fill->SetActive(bar.rate > 0);
        fill->transform()->SetSize({std::max(16.0f, 200 * bar.rate), 16});
        SetLabel(row, "Rate", Percent(bar.rate));
    }
}

engine::GameObject* BuildProgressLayer(engine::GameObject* parent) {
    GameObject* layer = Fill(parent, "progressLayer");
    Scrim(layer, "scrim");
    GameObject* card = Card(layer, "card", kCenter, {0, 0}, {1200, 664})->gameObject();
    auto* screen = card->AddComponent<ProgressScreen>();
    screen->layer = layer;
    screen->titleLabel = Label(card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 22},
                             {600, 44}, engine::FontWeight::Bold);
    engine::Button* close = IconButton(card, "btnClose", "close", ButtonStyle::Quiet, kTopRight, {-20, 16}, 56);
    close->AddListener([screen] { screen->Close(); });
    GameObject* content = Fill(card, "content");
    screen->content = content;

    // Mode and difficulty tabs; the one shown wears its "selected" face.
    for (const TabDef& tab : kTabs) {
        engine::Button* b = MakeButton(content, tab.name, "", ButtonStyle::Quiet, tab.anchor, {tab.x, 84}, {tab.width, 56});
        GameObject* on = Fill(b->gameObject(), "selected");
        Box(on, "face", palette::primary, palette::buttonRadius, kCenter, {0, 0}, {tab.width, 56})->raycastTarget = false;
        Label(on, "Text", "", palette::type::body, engine::Color::White(), TextAlign::MiddleCenter, kCenter, {0, 0}, {tab.width - 16, 48},
              engine::FontWeight::Bold);
        on->SetActive(false);
        const std::string name = tab.name;
        b->AddListener([screen, name] {
            if (name == "tabSkills") screen->ShowSkills();
            else if (name == "tabIq") screen->Show("iq", screen->difficulty());
            else if (name == "tabSurvival") screen->Show("survival", screen->difficulty());
            else screen->Show(screen->mode(), name.back() - '0');
        });
    }
    Label(content, "txtEmpty", "", palette::type::heading, palette::muted, TextAlign::MiddleCenter, kCenter, {0, 40}, {900, 60});

    GameObject* left = Node(content, "scores", kTopLeft, {32, 164}, {kChartWidth, 470});
    Label(left, "txtHeading", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kTopLeft, {0, 0},
          {kChartWidth, 36}, engine::FontWeight::Bold);
    Box(left, "chart", palette::backgroundTop, 12, kTopLeft, {0, 44}, {kChartWidth, kChartHeight});
    Label(left, "txtBest", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kTopLeft, {0, 344},
          {kChartWidth, 40}, engine::FontWeight::Bold);
    Label(left, "txtAverage", "", palette::type::body, palette::muted, TextAlign::MiddleLeft, kTopLeft, {0, 392},
          {kChartWidth, 40});
    screen->worldRank = BuildWorldRank(left, kTopLeft, {0, 432}, {kChartWidth, 36});

    GameObject* right = Node(content, "games", kTopRight, {-32, 164}, {480, 470});
    Label(right, "txtHeading", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kTopLeft, {0, 0}, {480, 36},
          engine::FontWeight::Bold);
    GameObject* rows = Node(right, "rows", kTopLeft, {0, 48}, {480, 420});
    // One row per game, made once; a view shows those the history holds.
    for (int k = 0; k < GameCatalogue::Count(); ++k) {
        GameObject* row = Node(rows, "bar" + std::to_string(k), kTopLeft, {0, 0}, {480, 40});
        Label(row, "Name", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {0, 0}, {190, 40});
        Box(row, "track", palette::primarySoft, 8, kLeft, {200, 0}, {200, 16})->raycastTarget = false;
        Box(row, "fill", palette::primary, 8, kLeft, {200, 0}, {16, 16})->raycastTarget = false;
        Label(row, "Rate", "", palette::type::small, palette::text, TextAlign::MiddleRight, kRight, {0, 0}, {70, 40},
              engine::FontWeight::Bold);
        row->SetActive(false);
    }
    screen->skillsPanel = BuildSkillsPanel(content, {32, 164}, {1136, 470});
    engine::AddBackAction(layer, engine::BackAction::Layer, [screen] { screen->Close(); });
    layer->SetActive(false);
    return layer;
}

}  // namespace game
