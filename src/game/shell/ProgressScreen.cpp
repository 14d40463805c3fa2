// The progress screen. Sections: the chart's drawing (scale, gridlines, dates, the line
// of the scores); the controller (tabs, panes, what a view shows); the layer and its two
// arrangements.
#include "game/shell/ProgressScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/SharedTextSize.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/scores/ScoreWidgets.h"
#include "game/shell/SkillsPanel.h"
#include "game/shell/WorldRank.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

// --- The chart -------------------------------------------------------------------------

// The plot inside the chart: room at the start for the score scale, below for the dates.
constexpr float kScaleRoom = 60, kDateRoom = 40, kPlotTop = 18, kPlotEnd = 20;

// Rounds to the nearest whole percent, halves upwards for a share of zero or more: 0.875 becomes
// 87.5 and shows as "88%".
std::string Percent(float rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

// A plain white picture: only pictures turn when drawn, plain shapes stay upright. One per
// segment, because a sprite keeps a texture for the few sizes it is shown at.
std::shared_ptr<engine::Sprite> LineSprite() {
    // SDL returns null when it can't make the surface, and the caller then gets a null sprite
    // instead of a picture.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Four bytes of 0xFF are opaque white whatever order the format keeps its channels in.
    SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
    return engine::Sprite::FromSurface("chartLine", surface);
}

// A thin line from a to b (chart coordinates from its top-left).
void Segment(GameObject* chart, Vec2 a, Vec2 b, engine::Color colour, float thickness) {
    // The line is a box as long as the distance from a to b, centred on the middle between them
    // and turned about that centre. From (60, 300) to (100, 270), dx is 40 and dy is -30, so the
    // length is 50, the centre (80, 285) and the angle about -37 degrees.
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Half a thickness is added to the length, a quarter of it beyond either end, so that two
    // segments meeting at a point overlap and leave no notch at the bend.
    engine::Image* line = Box(chart, "segment", colour, 0, kCenter, {0, 0}, {length + thickness / 2, thickness});
    line->SetSprite(LineSprite());
    engine::Transform* t = line->gameObject()->transform();
    // Anchored to the chart's top-left, the position is in the same coordinates as a and b. With
    // the pivot in the middle, that position is the line's centre and the turn keeps it there; a
    // corner pivot would swing the line away from its two ends.
    t->anchorMin = t->anchorMax = kTopLeft;
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    // atan2 takes the signs of both differences, so a vertical line (dx of 0) needs no case of its
    // own.
    const float degrees = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    t->SetRotation(degrees);
    line->raycastTarget = false;
}

// The given point is the dot's centre, so half the size comes off to reach the box's top-left
// corner. Corners rounded by half the size turn the square into a circle.
void Dot(GameObject* chart, const std::string& name, Vec2 at, float size, engine::Color colour) {
    Box(chart, name, colour, size / 2, kTopLeft, {at.x - size / 2, at.y - size / 2}, {size, size})->raycastTarget = false;
}

// Without wrapping, a scale number or date stays on one line even where its box is narrow.
void ChartLabel(GameObject* chart, const std::string& name, const std::string& text, TextAlign align, Vec2 topLeft, Vec2 size) {
    engine::Text* label = Label(chart, name, text, palette::type::small, palette::muted, align, kTopLeft, topLeft, size);
    label->wrap = false;
}

// Draws the whole chart into an empty chart object of the given size; Build clears the old drawing
// first. The steps run from back to front: gridlines, dates, average line, score line, points,
// then the best's mark. scores and playedAt must run in parallel, one date per score, oldest run
// first at the left end.
void DrawChart(GameObject* chart, Vec2 size, const ProgressStats& stats) {
    const int n = static_cast<int>(stats.scores.size());
    const float x0 = kScaleRoom, x1 = size.x - kPlotEnd, y0 = kPlotTop, y1 = size.y - kDateRoom;
    // Starting from 0 leaves a highest of 0 when there are no scores or all of them are 0.
    float highest = 0;
    for (float s : stats.scores) highest = std::max(highest, s);
    // yOf divides by this, so ScaleTop must return more than zero even for a highest score of 0.
    const float top = ProgressStats::ScaleTop(highest);
    // Score 0 lies on the plot's bottom edge and the top of the scale on its upper one. In a chart
    // 300 high the plot runs from 18 to 260, so half the top lands at 260 - 242 / 2 = 139. The
    // clamp keeps a value outside the scale from leaving the plot.
    auto yOf = [&](float score) { return y1 - (y1 - y0) * std::clamp(score, 0.0f, top) / top; };
    // Runs are spaced evenly by their index, not by the time between them. In a chart 640 wide the
    // plot runs from 60 to 620, so three runs stand at 60, 340 and 620. A single run goes to the
    // middle, which also avoids dividing by n - 1 = 0.
    auto xOf = [&](int i) { return n == 1 ? (x0 + x1) / 2 : x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n - 1); };

    // The score scale: 0, half and the top, each with its gridline across the plot.
    for (int k = 0; k <= 2; ++k) {
        const float value = top * static_cast<float>(k) / 2;
        const float y = yOf(value);
        // The base line is 2 thick and the others 1; moving each up by half its thickness centres
        // it on the value's exact height, where the points are drawn too.
        Box(chart, "grid" + std::to_string(k), k == 0 ? palette::muted.WithAlpha(0.5f) : engine::Color::Hex(0xDCDFEE), 0, kTopLeft,
            {x0, y - (k == 0 ? 1.0f : 0.5f)}, {x1 - x0, k == 0 ? 2.0f : 1.0f})
            ->raycastTarget = false;
        // The label is 28 high and starts 14 above the line, so its middle is level with the
        // gridline. It ends 10 before the plot begins.
        ChartLabel(chart, "scale" + std::to_string(k), std::to_string(static_cast<int>(std::lround(value))), TextAlign::MiddleRight,
                   {0, y - 14}, {x0 - 10, 28});
    }
    // The dates: of the first and the last run at the ends, of one alone under its point.
    const std::string language = LocalizationText::Language();
    // The 28 high labels start 8 below the plot and so end 4 before the chart's lower edge, within
    // the 40 kept for them.
    const float dateY = y1 + 8;
    // With no runs neither branch is taken, so playedAt is not read when it is empty.
    if (n == 1) {
        ChartLabel(chart, "date0", ProgressStats::ShortDate(stats.playedAt[0], language), TextAlign::MiddleCenter,
                   {xOf(0) - 70, dateY}, {140, 28});
    } else if (n > 1) {
        // The first label starts 4 before the plot and the last one ends 4 after it (x1 - 116 +
        // 120), so the pair is symmetrical.
        ChartLabel(chart, "date0", ProgressStats::ShortDate(stats.playedAt.front(), language), TextAlign::MiddleLeft, {x0 - 4, dateY},
                   {120, 28});
        ChartLabel(chart, "date1", ProgressStats::ShortDate(stats.playedAt.back(), language), TextAlign::MiddleRight,
                   {x1 - 116, dateY}, {120, 28});
    }
    // The average of the last ten as a quiet level line behind the scores; a single run
    // is its own average and shows as a point alone.
    if (n > 1) Segment(chart, {x0, yOf(stats.averageOfLastTen)}, {x1, yOf(stats.averageOfLastTen)}, palette::accent.WithAlpha(0.5f), 2);
    auto point = [&](int i) { return Vec2{xOf(i), yOf(stats.scores[i])}; };
    // Joins neighbouring points, n - 1 segments in all; a single run has none. The dots come
    // afterwards so that they lie over the joints.
    for (int i = 0; i + 1 < n; ++i) Segment(chart, point(i), point(i + 1), palette::primary, 3);
    for (int i = 0; i < n; ++i) Dot(chart, "point" + std::to_string(i), point(i), n == 1 ? 14.0f : 9.0f, palette::primary);
    // A negative index means that the chart has no point to mark as the best; otherwise it is an
    // index into scores.
    if (stats.bestInChart >= 0) {
        const Vec2 p = point(stats.bestInChart);
        Dot(chart, "best", p, 18, palette::accent);
        // The star is 24 wide, so 12 to the left centres it on the point, and it starts 40 above
        // it. A best at the very top of the plot (y of 18) would put it at -22, so it is held at
        // the chart's edge.
        Icon(chart, "bestStar", "star", palette::accent, kTopLeft, {p.x - 12, std::max(0.0f, p.y - 40)}, 24);
    }
}

// --- Tabs --------------------------------------------------------------------------------

struct TabDef {
    // The name is that of the tab's object under content, by which the controller finds it again;
    // the key is that of its text.
    const char* name;
    const char* key;
};
// The two modes, then the skills, which span both.
constexpr TabDef kModeTabs[] = {{"tabIq", "menu_iqtest"}, {"tabSurvival", "menu_survival"}, {"tabSkills", "prg_skills"}};
// The order matters: the entry at index i stands for difficulty i + 1, both when the tabs are made
// and when Build paints the chosen one.
constexpr TabDef kDifficultyTabs[] = {{"tabDiff1", "diff_easy"}, {"tabDiff2", "diff_normal"}, {"tabDiff3", "diff_hard"}};
// The index is the pane's number as ShowPane takes it: 0 the scores, 1 the games.
constexpr TabDef kPaneTabs[] = {{"tabScores", "prg_scores"}, {"tabGames", "prg_games"}};

// The path runs down through children, as in "scores/txtHeading". If the object or its text
// component is missing, nothing happens.
void SetLabel(GameObject* root, const char* path, const std::string& text) {
    if (GameObject* o = root->Find(path)) {
        if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
    }
}

}  // namespace

// --- The controller ------------------------------------------------------------------------

void ProgressScreen::Open() {
    // A stored difficulty outside 1 to 3 has no tab, so the middle one stands in for it.
    const int d = GameHelper::difficulty >= 1 && GameHelper::difficulty <= 3 ? GameHelper::difficulty : 2;
    SetLabels();
    if (layer) layer->SetActive(true);
    // Set before Show, whose Build decides from it which pane a phone displays; a reopened screen
    // thus starts on the scores again.
    pane_ = 0;
    Show("iq", d);
    if (skillsPanel) {
        // Filled while hidden, and its labels made in the frames after, so the press on its
        // tab only shows it.
        skillsPanel->Show();
        engine::Canvas::PrepareWhileHidden(skillsPanel->gameObject());
    }
}

// Closing just hides the layer. The view and its drawing stay until Open chooses the IQ test and
// the first pane anew.
void ProgressScreen::Close() {
    if (layer) layer->SetActive(false);
}

// Sets the fixed texts, which are created empty. The best, the average and the percentages are not
// among them: Build writes those with the numbers, so a change of language in an open view needs a
// Build as well.
void ProgressScreen::SetLabels() {
    if (!content) return;
    if (titleLabel) titleLabel->SetText(LocalizationText::GetText("prg_title"));
    // A tab keeps its text in a child called "txt", so the path is for example "tabIq/txt".
    auto label = [this](const TabDef& tab) { SetLabel(content, (std::string(tab.name) + "/txt").c_str(), LocalizationText::GetText(tab.key)); };
    for (const TabDef& tab : kModeTabs) label(tab);
    for (const TabDef& tab : kDifficultyTabs) label(tab);
    for (const TabDef& tab : kPaneTabs) label(tab);
    SetLabel(content, "txtEmpty", LocalizationText::GetText("prg_none"));
    SetLabel(content, "scores/txtHeading", LocalizationText::GetText("prg_scores"));
    SetLabel(content, "games/txtHeading", LocalizationText::GetText("prg_games"));
    if (skillsPanel) skillsPanel->SetLabels();
    // Row k belongs to game k of the catalogue. The hidden rows get their names as well, so Build
    // need not set them when it shows a row.
    for (int k = 0; k < GameCatalogue::Count(); ++k) {
        SetLabel(content, ("games/rows/bar" + std::to_string(k) + "/Name").c_str(), LocalizationText::GetText(GameCatalogue::NameKey(k)));
    }
}

// The way into a mode's charts, for Open and for the mode and difficulty tabs. The history is
// loaded afresh on each call, so runs played since the last view count; the chosen pane stays as
// it was.
void ProgressScreen::Show(const std::string& mode, int difficulty) {
    skillsShown_ = false;
    mode_ = mode;
    difficulty_ = difficulty;
    stats_ = ProgressStats::Load(mode_, difficulty_);
    Build();
}

// The mode, the difficulty and their loaded stats are kept, so that a press on a mode tab returns
// to the difficulty chosen before.
void ProgressScreen::ShowSkills() {
    skillsShown_ = true;
    Build();
}

// Called at the end of each arrangement. An open screen is drawn again from the stats already
// loaded, as the chart's marks have fixed places that don't follow a new size. A hidden one just
// stores the values for the Build that Open brings about.
void ProgressScreen::SetShape(engine::Vec2 chartSize, bool panesTakeTurns) {
    // Compared before the fields are overwritten; afterwards there would be no difference left to
    // see.
    const bool changed = chartSize != chartSize_ || panesTakeTurns != panesTakeTurns_;
    chartSize_ = chartSize;
    panesTakeTurns_ = panesTakeTurns;
    if (changed && layer && layer->activeSelf()) Build();
}

// A number other than 1 counts as the scores. Nothing is drawn here: Build fills both panes, the
// hidden one too, so switching is a matter of visibility.
void ProgressScreen::ShowPane(int pane) {
    pane_ = pane == 1 ? 1 : 0;
    ShowPanes();
}

// Sets what is visible from skillsShown_, pane_, panesTakeTurns_ and whether there are runs. The
// parts are looked up by name and used without a check, so a renamed one must be changed here too.
void ProgressScreen::ShowPanes() {
    if (!content) return;
    // The skills span every mode and difficulty: no difficulty to choose there, and the
    // panel takes the panes' place.
    content->Find("difficultyTrack")->SetActive(!skillsShown_);
    for (const TabDef& tab : kDifficultyTabs) content->Find(tab.name)->SetActive(!skillsShown_);
    if (skillsPanel) skillsPanel->gameObject()->SetActive(skillsShown_);
    if (skillsShown_) {
        // Build returns early for the skills, so the empty notice must be hidden here. Nothing in
        // this method shows it again; Build does that for a mode without runs.
        for (const char* part : {"txtEmpty", "scores", "games", "paneTrack", "tabScores", "tabGames"}) content->Find(part)->SetActive(false);
        return;
    }
    // Without runs both panes and their tabs are hidden and the notice stands alone. With runs,
    // landscape shows both panes and no pane tabs, while a phone shows the tabs and the one pane
    // that pane_ names.
    const bool empty = stats_.runs == 0;
    content->Find("scores")->SetActive(!empty && (!panesTakeTurns_ || pane_ == 0));
    content->Find("games")->SetActive(!empty && (!panesTakeTurns_ || pane_ == 1));
    content->Find("paneTrack")->SetActive(panesTakeTurns_ && !empty);
    for (int i = 0; i < 2; ++i) {
        GameObject* tab = content->Find(kPaneTabs[i].name);
        tab->SetActive(panesTakeTurns_ && !empty);
        PaintTab(tab, pane_ == i);
    }
}

// Brings the whole content in line with the fields: the tabs' paint, the visible parts, then the
// chart, the lines below it and the bars. It loads no run history itself, so stats_ must already
// fit mode_ and difficulty_.
void ProgressScreen::Build() {
    if (!content) return;
    // In the order of kModeTabs. While the skills are shown both modes count as unselected,
    // although mode_ still holds the last one.
    const bool modeShown[] = {!skillsShown_ && mode_ == "iq", !skillsShown_ && mode_ == "survival", skillsShown_};
    for (int i = 0; i < 3; ++i) PaintTab(content->Find(kModeTabs[i].name), modeShown[i]);
    for (int i = 0; i < 3; ++i) PaintTab(content->Find(kDifficultyTabs[i].name), difficulty_ == i + 1);
    if (skillsShown_) {
        ShowPanes();
        if (skillsPanel) skillsPanel->Show();
        return;
    }
    const bool empty = stats_.runs == 0;
    content->Find("txtEmpty")->SetActive(empty);
    ShowPanes();
    GameObject* left = content->Find("scores");
    GameObject* right = content->Find("games");
    GameObject* chart = left->Find("chart");
    chart->transform()->SetSize(chartSize_);
    // Counting down keeps the remaining indices right if a destroyed child leaves the list at
    // once. Hiding it first keeps the old drawing from showing under the new one if it leaves
    // later.
    for (int i = chart->childCount() - 1; i >= 0; --i) {
        GameObject* old = chart->GetChild(i);
        old->SetActive(false);
        GameObject::Destroy(old);
    }
    GameObject* rows = right->Find("rows");
    // The rows are kept and reused. All are hidden first, so that a game missing from this history
    // doesn't keep the bar of the last view.
    for (int i = 0; i < rows->childCount(); ++i) rows->GetChild(i)->SetActive(false);
    if (worldRank) {
        // The collections are indexed by d - 1, so a difficulty outside 1 to 3 becomes 0 and names
        // none.
        const int d = difficulty_ >= 1 && difficulty_ <= 3 ? difficulty_ : 0;
        const std::string collection = d == 0 ? "" : mode_ == "survival" ? GameHelper::kSurvivalCollections[d - 1]
                                                                         : GameHelper::kTestCollections[d - 1];
        // Called before the early return below, so that a view without runs replaces the rank of
        // the one before it.
        worldRank->Show(empty ? "" : collection, stats_.best);
    }
    // By now the old chart is cleared and the old rows are hidden, so an empty view leaves nothing
    // behind.
    if (empty) return;

    DrawChart(chart, chartSize_, stats_);
    SetLabel(left, "txtBest", LocalizationText::GetText("prg_best") + ": " + FormatScore(stats_.best));
    SetLabel(left, "txtAverage", LocalizationText::GetText("prg_average") + ": " + FormatScore(stats_.averageOfLastTen));
    // A key only for a mark the chart shows.
    left->Find("keyBest")->SetActive(stats_.bestInChart >= 0);
    // The same condition under which DrawChart draws the average line; the two must change
    // together.
    left->Find("keyAverage")->SetActive(stats_.scores.size() > 1);

    // A bar per game played: its share of solved repetitions.
    const engine::Vec2 rowsSize = rows->transform()->sizeDelta;
    const int bars = static_cast<int>(stats_.bars.size());
    // Rows are 44 high until they no longer fit, then they share the height. In the 422 that
    // landscape leaves, nine bars would need 46.9 each and so stay at 44, while twelve shrink to
    // 35.2.
    const float rowHeight = bars > 0 ? std::min(44.0f, rowsSize.y / static_cast<float>(bars)) : 44.0f;
    // The name takes up to 42% of the width and the track gets what is left, less a gap of 12 on
    // both its sides. For 460: name 193.2, rate 72, track 170.8.
    const float nameWidth = std::min(240.0f, rowsSize.x * 0.42f), rateWidth = 72;
    const float trackWidth = rowsSize.x - nameWidth - rateWidth - 24;
    for (int i = 0; i < bars; ++i) {
        const ProgressStats::Bar& bar = stats_.bars[i];
        // The row is found by the game's number but placed by its position in stats_.bars, so the
        // order of the bars is that of the stats and not of the catalogue.
        GameObject* row = rows->Find(("bar" + std::to_string(bar.game)).c_str());
        if (!row) continue;
        row->SetActive(true);
        Put(row, kTopLeft, {0, rowHeight * static_cast<float>(i)}, {rowsSize.x, rowHeight});
        Put(row->Find("Name"), kLeft, {0, 0}, {nameWidth, rowHeight});
        Put(row->Find("track"), kLeft, {nameWidth + 12, 0}, {trackWidth, 16});
        GameObject* fill = row->Find("fill");
        fill->SetActive(bar.rate > 0);
        // The fill is at least as wide as it is high, which keeps its round ends. A rate of 0.05
        // on a track of 170.8 gives 8.5 and is drawn as 16; a rate of 0 is hidden above, so it
        // shows no bar at all.
        Put(fill, kLeft, {nameWidth + 12, 0}, {std::max(16.0f, trackWidth * bar.rate), 16});
        Put(row->Find("Rate"), kRight, {0, 0}, {rateWidth, rowHeight});
        SetLabel(row, "Rate", Percent(bar.rate));
    }
}

// --- The layer -------------------------------------------------------------------------------

namespace {

// Plain pointers to objects that the layer's tree holds, gathered once so that the arrangement
// needs no search for them. The frame callback keeps its own copy.
struct ProgressParts {
    ProgressScreen* screen = nullptr;
    GameObject *card = nullptr, *icon = nullptr, *title = nullptr, *close = nullptr, *content = nullptr;
    GameObject *modeTrack = nullptr, *difficultyTrack = nullptr, *paneTrack = nullptr;
    std::vector<GameObject*> modeTabs, difficultyTabs, paneTabs;
    GameObject *empty = nullptr, *scores = nullptr, *games = nullptr;
    SkillsPanel* skills = nullptr;
};

// The two panes, each its heading over what it shows; on a phone the pane's tab names it.
void ArrangePane(GameObject* pane, Vec2 anchor, Vec2 at, Vec2 size, float chartHeight, bool withHeading) {
    // Serves both panes: one with a child called "chart" is laid out as the scores, the other as
    // the games, for which chartHeight is not used.
    Put(pane, anchor, at, size);
    GameObject* heading = pane->Find("txtHeading");
    heading->SetActive(withHeading);
    Put(heading, kTopLeft, {0, 0}, {size.x, 36});
    // The heading's 36 and a gap of 8; without the heading the content moves up to the pane's
    // edge.
    const float top = withHeading ? 44 : 0;
    if (GameObject* chart = pane->Find("chart")) {
        Put(chart, kTopLeft, {0, top}, {size.x, chartHeight});
        // Each line after the mark the chart draws it with: the best's star, the average's level.
        Put(pane->Find("keyBest"), kTopLeft, {0, top + chartHeight + 20}, {24, 24});
        // The average's text is 40 high from 56 below the chart, so its middle is at 76; 18
        // further down than the text, the 4 high mark spans 74 to 78 and is level with it.
        Put(pane->Find("keyAverage"), kTopLeft, {0, top + chartHeight + 56 + 18}, {24, 4});
        Put(pane->Find("txtBest"), kTopLeft, {36, top + chartHeight + 12}, {size.x - 36, 40});
        Put(pane->Find("txtAverage"), kTopLeft, {36, top + chartHeight + 56}, {size.x - 36, 40});
        // This last line ends 126 below the chart. In landscape that is 44 + 300 + 126 = 470,
        // exactly the pane's height.
        Put(pane->Find("txtWorldRank"), kTopLeft, {36, top + chartHeight + 96}, {size.x - 36, 30});
    } else {
        // Build reads this size back to share it among the bars, so the rows must be placed before
        // SetShape asks for a new drawing.
        Put(pane->Find("rows"), kTopLeft, {0, top + 4}, {size.x, size.y - top - 4});
    }
}

// Places every part for the frame's shape, then passes the chart's size to the controller.
// SetShape comes last because it may draw at once, into panes that must have their new sizes by
// then.
void Arrange(const ProgressParts& p, const engine::ScreenFrame& frame) {
    if (!frame.portrait()) {
        // The landscape card has a fixed size. Within its margins of 32 the two panes take 640 +
        // 460 of the 1136 left and keep 36 between them.
        Put(p.card, kCenter, {0, 0}, {1200, 664});
        Put(p.icon, kTopLeft, {32, 22}, {44, 44});
        Put(p.title, kTopLeft, {88, 22}, {600, 44});
        // From a right-hand anchor a negative x leads inwards from the edge.
        Put(p.close, kTopRight, {-20, 16}, {56, 56});
        ArrangeTabs(p.modeTabs, p.modeTrack, kTopLeft, {32, 84}, {600, 60});
        ArrangeTabs(p.difficultyTabs, p.difficultyTrack, kTopRight, {-32, 84}, {480, 60});
        ArrangeTabs(p.paneTabs, p.paneTrack, kTopLeft, {32, 152}, {420, 56});
        Put(p.empty, kCenter, {0, 40}, {900, 60});
        ArrangePane(p.scores, kTopLeft, {32, 164}, {640, 470}, 300, true);
        ArrangePane(p.games, kTopRight, {-32, 164}, {460, 470}, 0, true);
        Put(p.skills->gameObject(), kTopLeft, {32, 164}, {1136, 470});
        p.skills->Arrange({1136, 470}, false);
        // Must be the size of the chart that the scores pane was given above, since DrawChart
        // computes its places from this one.
        p.screen->SetShape({640, 300}, false);
        return;
    }
    // 16 inside the card's edges: three tabs to a row keep room for a long word each.
    const Vec2 card{frame.size().x - 24, frame.size().y - 24};
    // On a frame 720 wide the card is 696 and the inner width 664.
    const float side = 16, inner = card.x - 2 * side;
    Put(p.card, kCenter, {0, 0}, card);
    Put(p.icon, kTopLeft, {20, 24}, {40, 40});
    // The title gets what lies between the icon and the close button: 72 at the start, and 84 at
    // the end for the button's 56, its margin of 16 and a gap of 12.
    Put(p.title, kTopLeft, {72, 20}, {card.x - 72 - 84, 48});
    Put(p.close, kTopRight, {-16, 16}, {56, 56});
    // The three rows of tabs are 64 high and 72 apart. The last ends at 288, and the panes start
    // 20 below it, at 308.
    ArrangeTabs(p.modeTabs, p.modeTrack, kTopLeft, {side, 80}, {inner, 64});
    ArrangeTabs(p.difficultyTabs, p.difficultyTrack, kTopLeft, {side, 152}, {inner, 64});
    ArrangeTabs(p.paneTabs, p.paneTrack, kTopLeft, {side, 224}, {inner, 64});
    Put(p.empty, kCenter, {0, 40}, {inner, 120});
    // On a phone the panes take turns in the same place below the tabs.
    const float height = card.y - 308 - 20;
    // The 140 keeps room for the three lines below the chart, which need 126. A frame 1280 high
    // gives a pane of 928 and the full 320; one of 780 gives a pane of 428 and a chart of 288.
    const float chartHeight = std::min(320.0f, height - 140);
    ArrangePane(p.scores, kTopLeft, {side, 308}, {inner, height}, chartHeight, false);
    ArrangePane(p.games, kTopLeft, {side, 308}, {inner, height}, 0, false);
    // The skills need no difficulty: they start where its tabs would.
    const Vec2 skills{inner, card.y - 152 - 20};
    Put(p.skills->gameObject(), kTopLeft, {side, 152}, skills);
    p.skills->Arrange(skills, true);
    p.screen->SetShape({inner, chartHeight}, true);
}

}  // namespace

// Creates the parts once, under the names by which the controller and the arrangement look them
// up. The places given here are those of landscape, and Arrange sets them anew for the actual
// frame. Texts start empty, so SetLabels must run before the layer is seen, which Open takes care
// of.
engine::GameObject* BuildProgressLayer(engine::GameObject* parent) {
    GameObject* layer = Fill(parent, "progressLayer");
    Scrim(layer, "scrim");
    ProgressParts parts;
    parts.card = Card(layer, "card", kCenter, {0, 0}, {1200, 664})->gameObject();
    // The controller sits on the card inside the layer, so hiding the layer hides its object as
    // well; the listeners below hold a plain pointer to it.
    auto* screen = parts.card->AddComponent<ProgressScreen>();
    parts.screen = screen;
    screen->layer = layer;
    // The title row as the leaderboard's: the screen's icon, then its name.
    parts.icon = Icon(parts.card, "icon", "progress", palette::primary, kTopLeft, {32, 22}, 44)->gameObject();
    screen->titleLabel = Label(parts.card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleLeft, kTopLeft,
                               {88, 22}, {600, 44}, engine::FontWeight::Bold);
    parts.title = screen->titleLabel->gameObject();
    engine::Button* close = IconButton(parts.card, "btnClose", "close", ButtonStyle::Quiet, kTopRight, {-20, 16}, 56);
    close->AddListener([screen] { screen->Close(); });
    parts.close = close->gameObject();
    GameObject* content = Fill(parts.card, "content");
    screen->content = parts.content = content;

    // The mode, the difficulty and (on a phone) the pane: the tabs of the leaderboard's
    // look, every label at its size whether selected or not.
    parts.modeTrack = TabTrack(content, "modeTrack", kTopLeft, {32, 84}, {600, 60})->gameObject();
    for (const TabDef& tab : kModeTabs) {
        const std::string name = tab.name;
        // The label is left empty for SetLabels. The listener keeps its own copy of the name, and
        // a mode is shown on the difficulty chosen at the time of the press, not at the time of
        // building.
        parts.modeTabs.push_back(Tab(content, tab.name, "", "", [screen, name] {
            if (name == "tabSkills") screen->ShowSkills();
            else screen->Show(name == "tabIq" ? "iq" : "survival", screen->difficulty());
        }));
    }
    parts.difficultyTrack = TabTrack(content, "difficultyTrack", kTopRight, {-32, 84}, {480, 60})->gameObject();
    for (int d = 1; d <= 3; ++d) {
        // Changes the difficulty within the current mode; d is captured by value, so each tab
        // keeps its own number.
        parts.difficultyTabs.push_back(
            Tab(content, kDifficultyTabs[d - 1].name, "", "", [screen, d] { screen->Show(screen->mode(), d); }));
    }
    parts.paneTrack = TabTrack(content, "paneTrack", kTopLeft, {32, 152}, {420, 56})->gameObject();
    for (int i = 0; i < 2; ++i) parts.paneTabs.push_back(Tab(content, kPaneTabs[i].name, "", "", [screen, i] { screen->ShowPane(i); }));
    // Each row of tabs has its own shared size, so a long word in one row doesn't shrink the
    // labels of the others.
    for (const auto* row : {&parts.modeTabs, &parts.difficultyTabs, &parts.paneTabs}) {
        auto* same = content->AddComponent<engine::SharedTextSize>();
        for (GameObject* tab : *row) same->Add(tab->Find("txt")->GetComponent<engine::Text>());
    }
    parts.empty = Label(content, "txtEmpty", "", palette::type::heading, palette::muted, TextAlign::MiddleCenter, kCenter, {0, 40},
                        {900, 60})
                      ->gameObject();

    GameObject* left = parts.scores = Node(content, "scores", kTopLeft, {32, 164}, {640, 470});
    Label(left, "txtHeading", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kTopLeft, {0, 0}, {640, 36},
          engine::FontWeight::Bold);
    Box(left, "chart", palette::backgroundTop, 12, kTopLeft, {0, 44}, {640, 300})->raycastTarget = false;
    Icon(left, "keyBest", "star", palette::accent, kTopLeft, {0, 364}, 24);
    Box(left, "keyAverage", palette::accent.WithAlpha(0.5f), 2, kTopLeft, {0, 418}, {24, 4})->raycastTarget = false;
    Label(left, "txtBest", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kTopLeft, {0, 356}, {640, 40},
          engine::FontWeight::Bold);
    Label(left, "txtAverage", "", palette::type::body, palette::muted, TextAlign::MiddleLeft, kTopLeft, {0, 400}, {640, 40});
    screen->worldRank = BuildWorldRank(left, kTopLeft, {36, 440}, {604, 30});

    GameObject* right = parts.games = Node(content, "games", kTopRight, {-32, 164}, {460, 470});
    Label(right, "txtHeading", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kTopLeft, {0, 0}, {460, 36},
          engine::FontWeight::Bold);
    GameObject* rows = Node(right, "rows", kTopLeft, {0, 48}, {460, 420});
    // One row per game, made once; a view shows those the history holds.
    for (int k = 0; k < GameCatalogue::Count(); ++k) {
        // The number in the name is the game's index, which Build and SetLabels use to find the
        // row.
        GameObject* row = Node(rows, "bar" + std::to_string(k), kTopLeft, {0, 0}, {460, 40});
        Label(row, "Name", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {0, 0}, {190, 40});
        Box(row, "track", palette::primarySoft, 8, kLeft, {200, 0}, {200, 16})->raycastTarget = false;
        // The fill comes after the track so that it is drawn over it; both start at the same place
        // and Build sets the fill's width.
        Box(row, "fill", palette::primary, 8, kLeft, {200, 0}, {16, 16})->raycastTarget = false;
        Label(row, "Rate", "", palette::type::small, palette::text, TextAlign::MiddleRight, kRight, {0, 0}, {70, 40},
              engine::FontWeight::Bold);
        row->SetActive(false);
    }
    screen->skillsPanel = parts.skills = BuildSkillsPanel(content, {32, 164}, {1136, 470});
    engine::AddBackAction(layer, engine::BackAction::Layer, [screen] { screen->Close(); });
    // Arrange uses every part without a check, so this comes after the last one is made. The parts
    // are captured by copy because the local struct ends with this function.
    Frame(layer, [parts](const engine::ScreenFrame& frame) { Arrange(parts, frame); });
    layer->SetActive(false);
    return layer;
}

}  // namespace game
