/*
 * Builds, places and fills the controls of a score screen: a card of ranked rows, pill-shaped tabs
 * on a track, the local/online switch and a difficulty badge. Building and placing are separate
 * steps, so a layout change can call the Arrange functions again on widgets that already exist.
 * The widgets keep no state here: parts are found again by child index or by the names given at
 * build time, so those names and that order must match across functions. Scores from either table
 * end up in SetScoreRow, as text already formatted for the language.
 */
#include "game/scores/ScoreWidgets.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/UserText.h"

#include "engine/platform/Charconv.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SharedTextSize.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageCodes.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/scores/LocalScoreTable.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

// Returns the inner list, which the row functions take, while ArrangeScoreList wants the card
// around it, the list's parent. The sizes given to the labels here are provisional; the call to
// ArrangeScoreList at the end sets the real ones.
engine::GameObject* BuildScoreList(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                   engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* card = Card(parent, name + "Card", anchor, position, size)->gameObject();
    engine::GameObject* list = Fill(card, name, 16);
    for (int k = 0; k < LocalScoreTable::kSize; ++k) {
        engine::GameObject* row = engine::GameObject::Create(std::to_string(k), list);
        if (k % 2 == 0) {
            auto* stripe = row->AddComponent<engine::Image>();
            stripe->SetColor(engine::Color::Hex(0xF4F1FB));
            stripe->cornerRadius = 8;
            stripe->raycastTarget = false;
        }
        // The ink is chosen once, by row and not by the position shown: the top three rows stay in
        // the primary colour whatever text SetScoreRow later writes into them.
        engine::Color ink = k < 3 ? palette::primary : palette::text;
        Label(row, "Position", std::to_string(k + 1), palette::type::small, ink, TextAlign::MiddleCenter, kLeft, {0, 0}, {56, 36},
              engine::FontWeight::Bold);
        engine::Text* nameLabel = Label(row, "Name", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {0, 0}, {100, 36});
        // A long name keeps the small size and ends in an ellipsis.
        nameLabel->wrap = false;
        nameLabel->ellipsis = true;
        nameLabel->minSize = palette::type::small;
        Label(row, "Points", kNoScore, palette::type::small, ink, TextAlign::MiddleRight, kRight, {0, 0}, {100, 36},
              engine::FontWeight::Bold);
    }
    ArrangeScoreList(card, anchor, position, size);
    return list;
}

// Expects the card made by BuildScoreList, with the list as its first child; a child put before
// the list would be arranged in its place.
void ArrangeScoreList(engine::GameObject* listCard, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    listCard->transform()->Place(anchor, position, size);
    engine::GameObject* list = listCard->GetChild(0);
    // The 32 is the list's inset of 16 on both sides of the card, so the rows share only the inner
    // height.
    const float rowHeight = (size.y - 32) / LocalScoreTable::kSize;
    const float width = size.x - 32;
    // Rank at the start, points at the end, the name in all the room between.
    const float rank = 56, points = std::min(148.0f, width * 0.3f);
    for (int k = 0; k < LocalScoreTable::kSize; ++k) {
        engine::GameObject* row = list->GetChild(k);
        if (!row) continue;
        engine::Transform* t = row->transform();
        t->anchorMin = {0, 0};
        t->anchorMax = {1, 0};
        t->pivot = {0.5f, 0};
        t->SetAnchoredPosition({0, rowHeight * static_cast<float>(k)});
        // The anchors already stretch the row across the list, so a width of 0 means no extra
        // width rather than an empty row.
        t->SetSize({0, rowHeight});
        Put(row->Find("Position"), kLeft, {8, 0}, {rank, rowHeight - 2});
        // The name starts 8 after the rank's end (8 + 56 + 8 = 72) and ends exactly where the
        // points begin, 16 + points from the right edge, so the two cannot overlap.
        Put(row->Find("Name"), kLeft, {16 + rank, 0}, {width - 32 - rank - points, rowHeight - 2});
        Put(row->Find("Points"), kRight, {-16, 0}, {points, rowHeight - 2});
    }
}

void SetScoreRow(engine::GameObject* list, int row, const std::string& position, const std::string& name,
                 const std::string& points) {
    // A null list, or an index for which there is no row, is ignored, so callers need not check
    // either.
    engine::GameObject* r = list ? list->GetChild(row) : nullptr;
    if (!r) return;
    r->Find("Position")->GetComponent<engine::Text>()->SetText(position);
    // Rows show what stores hold, and a store may hold anything: a name at most its
    // twenty characters, a score at most a number's length.
    r->Find("Name")->GetComponent<engine::Text>()->SetText(engine::UserText::Clean(name, LocalScoreTable::kNameCharacters));
    r->Find("Points")->GetComponent<engine::Text>()->SetText(engine::UserText::Clean(points, 24));
}

// Writes two decimals, with a comma where the language wants one: 1234.5 reads "1234.50" in
// English and "1234,50" in Spanish. No thousands separator is added.
std::string FormatScore(float points) {
    // Languages of this game that write a decimal comma.
    using namespace language;
    static const std::set<std::string, std::less<>> kDecimalCommaLanguages = {
        kSpanish, kCatalan, kFrench, kItalian, kPortuguese, kRussian, kTurkish, kIndonesian, kGerman};
    // The largest float has 39 digits before the point; with a sign, ".00" and the final zero byte
    // that makes 44, so any finite value fits.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(points));
    std::string text(buffer);
    if (kDecimalCommaLanguages.count(LocalizationText::Language())) {
        if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
    }
    return text;
}

// Reformats a score that arrives as text. Only text that is a finite number from its first
// character to its last is changed: "12.5" becomes "12.50", while "12.5 pts", an empty string or a
// placeholder comes back as it was.
std::string FormatScoreText(const std::string& points) {
    float value = 0;
    const char* end = points.data() + points.size();
    auto [ptr, ec] = engine::FromChars(points.data(), end, value);
    if (points.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return points;
    return FormatScore(value);
}

// The two fill functions write only as many rows as they have entries, so call this first when a
// shorter table replaces a longer one; otherwise old rows stay below the new ones.
void BlankScoreRows(engine::GameObject* list) {
    for (int k = 0; k < LocalScoreTable::kSize; ++k) SetScoreRow(list, k, std::to_string(k + 1), "", kNoScore);
}

// Entries must come already sorted: the rank shown is just the index plus one.
void FillLocalRows(engine::GameObject* list, const std::vector<LocalScoreTable::Entry>& entries) {
    for (int p = 0; p < static_cast<int>(entries.size()); ++p) {
        // A position never written reads as no name and 0 points; a saved score is above 0.
        const bool empty = entries[p].name.empty() && entries[p].points == 0;
        SetScoreRow(list, p, std::to_string(p + 1), entries[p].name, empty ? std::string(kNoScore) : FormatScore(entries[p].points));
    }
}

// Here the rank is the row's own text, not its index, so a list may start at any position.
void FillOnlineRows(engine::GameObject* list, const std::vector<services::LeaderboardStore::Row>& rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        SetScoreRow(list, i, rows[i].position, rows[i].name, FormatScoreText(rows[i].points));
    }
}

// Creates the tab with a highlight, an optional icon and a label. LayOutTab and PaintTab look
// these up as "fondo", "icon" and "txt", so a renamed child would no longer be styled. The tab is
// not painted here: call PaintTab to give it its selected or unselected look.
engine::GameObject* Tab(engine::GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                        std::function<void()> onPress) {
    engine::GameObject* b = Node(parent, name, kTopLeft, {0, 0}, {200, 56});
    // A fully transparent image gives the button a surface to be pressed on even while the
    // highlight is hidden.
    auto* hit = b->AddComponent<engine::RawImage>();
    hit->SetColor(engine::Color(1, 1, 1, 0));
    auto* button = b->AddComponent<engine::Button>();
    button->scaleWhenPressed = false;
    button->AddListener(std::move(onPress));
    engine::Image* highlight = Box(b, "fondo", palette::primary, 28, kCenter, {0, 0}, {200, 56});
    highlight->raycastTarget = false;
    // Stretched to the tab, the highlight follows each later size by itself; LayOutTab only has to
    // renew its corner radius.
    highlight->gameObject()->transform()->Stretch();
    if (!icon.empty()) Icon(b, "icon", icon, palette::muted, kLeft, {16, 0}, 22);
    Label(b, "txt", label, palette::type::small, palette::text, TextAlign::MiddleCenter, kCenter, {0, 0}, {160, 48},
          engine::FontWeight::Bold);
    LayOutTab(b, {200, 56});
    return b;
}

// Fits the tab's parts to a size but does not resize the tab itself; the caller does that, as
// ArrangeTabs does just before.
void LayOutTab(engine::GameObject* tab, engine::Vec2 size) {
    if (engine::GameObject* highlight = tab->Find("fondo")) highlight->GetComponent<engine::Image>()->cornerRadius = size.y / 2;
    // A narrow tab gives its icon's room to the label.
    engine::GameObject* icon = tab->Find("icon");
    const bool withIcon = icon && size.x >= 200;
    if (icon) icon->SetActive(withIcon);
    if (withIcon) Put(icon, kLeft, {16, 0}, {22, 22});
    // The label stays centred on the tab; with an icon it keeps the icon's room on both sides.
    const float sides = withIcon ? 2 * 44 : 2 * 6;
    Put(tab->Find("txt"), kCenter, {0, 0}, {size.x - sides, size.y - 2});
}

void PaintTab(engine::GameObject* tab, bool selected) {
    if (engine::GameObject* highlight = tab->Find("fondo")) highlight->SetActive(selected);
    if (engine::GameObject* label = tab->Find("txt")) label->GetComponent<engine::Text>()->SetColor(selected ? engine::Color::White() : palette::text);
    if (engine::GameObject* icon = tab->Find("icon")) icon->GetComponent<engine::Image>()->SetColor(selected ? engine::Color::White() : palette::muted);
}

engine::Image* TabTrack(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::Image* track = Box(parent, name, palette::primarySoft, size.y / 2, anchor, position, size);
    track->raycastTarget = false;
    return track;
}

// Tabs share the track's width equally, in the order given. They must all have the same parent,
// since only the first one is asked whether it lies inside the track.
void ArrangeTabs(const std::vector<engine::GameObject*>& tabs, engine::GameObject* track, engine::Vec2 anchor, engine::Vec2 position,
                 engine::Vec2 size) {
    track->transform()->Place(anchor, position, size);
    track->GetComponent<engine::Image>()->cornerRadius = size.y / 2;
    const int n = static_cast<int>(tabs.size());
    // The track is placed even without tabs, but front() below needs at least one.
    if (n == 0) return;
    // The tabs sit 4 inside the track, side by side: in it when they are its children,
    // otherwise over it in their common parent, placed from the same anchor as the track
    // (so that a right-to-left layout mirrors both alike).
    const bool inside = tabs.front()->parent() == track;
    const float w = (size.x - 8) / static_cast<float>(n), h = size.y - 8;
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 inTrack{4 + w * static_cast<float>(i), 4};
        if (inside) {
            tabs[i]->transform()->Place(kTopLeft, inTrack, {w, h});
        } else {
            // The track's near edge, plus the tab's offset in it, plus the tab's own anchor point.
            // Centred at 0 with a track of 440 and two tabs of 216, the first lands at -220 + 4 +
            // 108 = -108 and the second at 108.
            const engine::Vec2 at{position.x - anchor.x * size.x + inTrack.x + anchor.x * w,
                                  position.y - anchor.y * size.y + inTrack.y + anchor.y * h};
            tabs[i]->transform()->Place(anchor, at, {w, h});
        }
        LayOutTab(tabs[i], {w, h});
    }
}

// A press only calls onSelect, with 0 for local and 1 for online. Neither the highlight nor the
// layers change by themselves; the caller does that through SelectTable, also once after building
// to show the first choice.
engine::GameObject* BuildTableSwitch(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                                     std::function<void(int)> onSelect) {
    // A thumb-sized switch: each side as tall as a button.
    engine::GameObject* root = TabTrack(parent, "btnChangeLeaderboard", anchor, position, {440, 64})->gameObject();
    std::vector<engine::GameObject*> tabs;
    struct Side {
        const char* name;
        const char* key;
        const char* icon;
        int type;
    };
    for (const Side& side : {Side{"BtnLocal", "rnk_local", "phone", 0}, Side{"BtnOnline", "rnk_global", "globe", 1}}) {
        // Copied so that the listener holds its own value: the Side objects are gone once the loop
        // ends, long before a press.
        const int type = side.type;
        tabs.push_back(Tab(root, side.name, LocalizationText::GetText(side.key), side.icon, [onSelect, type] { onSelect(type); }));
    }
    ArrangeTabs(tabs, root, anchor, position, {440, 64});
    // Both labels at one size, whatever their lengths in a language.
    auto* same = root->AddComponent<engine::SharedTextSize>();
    for (engine::GameObject* tab : tabs) same->Add(tab->Find("txt")->GetComponent<engine::Text>());
    return root;
}

void ArrangeTableSwitch(engine::GameObject* tableSwitch, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    ArrangeTabs({tableSwitch->Find("BtnLocal"), tableSwitch->Find("BtnOnline")}, tableSwitch, anchor, position, size);
}

// Type 0 shows the first layer and any other value the second; a null layer is skipped. Both are
// hidden before one is shown, so the same layer may stand in both places and still end up visible.
void SelectTable(engine::GameObject* tableSwitch, engine::GameObject* const (&scoreLayers)[2], int type) {
    for (engine::GameObject* layer : scoreLayers) {
        if (layer) layer->SetActive(false);
    }
    if (engine::GameObject* shown = scoreLayers[type != 0 ? 1 : 0]) shown->SetActive(true);
    // The selected side reads white on its highlight.
    PaintTab(tableSwitch->Find("BtnLocal"), type == 0);
    PaintTab(tableSwitch->Find("BtnOnline"), type != 0);
}

// Builds the three levels on top of each other in the same place, so ShowDifficulty must be called
// to leave just one of them visible.
engine::GameObject* BuildDifficultyBadge(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position) {
    // A line to read, not a control: "Difficulty  ★★ Normal", with no face or border that
    // would ask for a press.
    engine::GameObject* badge = Node(parent, "diff", anchor, position, {340, 40});
    Label(badge, "txt", LocalizationText::GetText("menu_diff"), palette::type::small, palette::muted, TextAlign::MiddleRight, kLeft,
          {0, 0}, {150, 40});
    const char* keys[3] = {"diff_easy", "diff_normal", "diff_hard"};
    for (int d = 1; d <= 3; ++d) {
        engine::GameObject* level = Node(badge, std::to_string(d), kLeft, {162, 0}, {178, 40});
        for (int s = 0; s < d; ++s) Icon(level, "star" + std::to_string(s), "star", palette::accent, kLeft, {20.0f * s, 0}, 18);
        // The label starts 6 after the stars' steps of 20 and fills the rest of the level: with
        // two stars it begins at 46 and is 132 wide, ending at 178.
        Label(level, "label", LocalizationText::GetText(keys[d - 1]), palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft,
              {20.0f * d + 6, 0}, {172 - 20.0f * d, 40}, engine::FontWeight::Bold);
    }
    return badge;
}

// Difficulties run from 1 to 3, matching the children's names; any other value hides all three
// levels and leaves only the caption.
void ShowDifficulty(engine::GameObject* badge, int difficulty) {
    for (int d = 1; d <= 3; ++d) {
        if (engine::GameObject* chip = badge->Find(std::to_string(d))) chip->SetActive(d == difficulty);
    }
}

}  // namespace game
