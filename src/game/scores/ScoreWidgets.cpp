#include "game/scores/ScoreWidgets.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/UserText.h"

#include "engine/platform/Charconv.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageCodes.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/scores/LocalScoreTable.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

engine::GameObject* BuildScoreList(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                   engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* card = Card(parent, name + "Card", anchor, position, size)->gameObject();
    engine::GameObject* list = Fill(card, name, 16);
    const float rowHeight = (size.y - 32) / LocalScoreTable::kSize;
    for (int k = 0; k < LocalScoreTable::kSize; ++k) {
        engine::GameObject* row = engine::GameObject::Create(std::to_string(k), list);
        row->transform()->anchorMin = {0, 0};
        row->transform()->anchorMax = {1, 0};
        row->transform()->pivot = {0.5f, 0};
        row->transform()->anchoredPosition = {0, rowHeight * k};
        row->transform()->sizeDelta = {0, rowHeight};
        if (k % 2 == 0) {
            auto* stripe = row->AddComponent<engine::Image>();
            stripe->SetColor(engine::Color::Hex(0xF4F1FB));
            stripe->cornerRadius = 8;
            stripe->raycastTarget = false;
        }
        engine::Color ink = k < 3 ? palette::primary : palette::text;
        // Rank at the left, points at the right edge, the name in all the room between.
        const float width = size.x - 32;
        Label(row, "Position", std::to_string(k + 1), palette::type::small, ink, TextAlign::MiddleCenter, kLeft, {8, 0},
              {56, rowHeight - 4}, engine::FontWeight::Bold);
        engine::Text* nameLabel = Label(row, "Name", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {80, 0},
                                        {width - 80 - 172, rowHeight - 4});
        nameLabel->wrap = false;
        nameLabel->minSize = 12;
        Label(row, "Points", kNoScore, palette::type::small, ink, TextAlign::MiddleRight, kRight, {-16, 0}, {148, rowHeight - 4},
              engine::FontWeight::Bold);
    }
    return list;
}

void SetScoreRow(engine::GameObject* list, int row, const std::string& position, const std::string& name,
                 const std::string& points) {
    engine::GameObject* r = list ? list->GetChild(row) : nullptr;
    if (!r) return;
    r->Find("Position")->GetComponent<engine::Text>()->SetText(position);
    // Rows show what stores hold, and a store may hold anything: a name at most its
    // twenty characters, a score at most a number's length.
    r->Find("Name")->GetComponent<engine::Text>()->SetText(engine::UserText::Clean(name, LocalScoreTable::kNameCharacters));
    r->Find("Points")->GetComponent<engine::Text>()->SetText(engine::UserText::Clean(points, 24));
}

std::string FormatScore(float points) {
    // Languages of this game that write a decimal comma.
    using namespace language;
    static const std::set<std::string, std::less<>> kDecimalCommaLanguages = {
        kSpanish, kCatalan, kFrench, kItalian, kPortuguese, kRussian, kTurkish, kIndonesian, kGerman};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(points));
    std::string text(buffer);
    if (kDecimalCommaLanguages.count(LocalizationText::Language())) {
        if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
    }
    return text;
}

std::string FormatScoreText(const std::string& points) {
    float value = 0;
    const char* end = points.data() + points.size();
    auto [ptr, ec] = engine::FromChars(points.data(), end, value);
    if (points.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return points;
    return FormatScore(value);
}

void BlankScoreRows(engine::GameObject* list) {
    for (int k = 0; k < LocalScoreTable::kSize; ++k) SetScoreRow(list, k, std::to_string(k + 1), "", kNoScore);
}

void FillLocalRows(engine::GameObject* list, const std::vector<LocalScoreTable::Entry>& entries) {
    for (int p = 0; p < static_cast<int>(entries.size()); ++p) {
        // A position never written reads as no name and 0 points; a saved score is above 0.
        const bool empty = entries[p].name.empty() && entries[p].points == 0;
        SetScoreRow(list, p, std::to_string(p + 1), entries[p].name, empty ? std::string(kNoScore) : FormatScore(entries[p].points));
    }
}

void FillOnlineRows(engine::GameObject* list, const std::vector<services::LeaderboardStore::Row>& rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        SetScoreRow(list, i, rows[i].position, rows[i].name, FormatScoreText(rows[i].points));
    }
}

engine::GameObject* BuildTableSwitch(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                                     std::function<void(int)> onSelect) {
    // A thumb-sized switch: each side as tall as a button.
    engine::Image* track = Box(parent, "btnChangeLeaderboard", palette::primarySoft, 32, anchor, position, {440, 64});
    engine::GameObject* root = track->gameObject();
    struct Side {
        const char* name;
        const char* key;
        const char* icon;
        float x;
        int type;
    };
    for (const Side& side : {Side{"BtnLocal", "rnk_local", "phone", -108, 0}, Side{"BtnOnline", "rnk_global", "globe", 108, 1}}) {
        engine::GameObject* b = Node(root, side.name, kCenter, {side.x, 0}, {212, 56});
        auto* hit = b->AddComponent<engine::RawImage>();
        hit->SetColor(engine::Color(1, 1, 1, 0));
        auto* button = b->AddComponent<engine::Button>();
        button->scaleWhenPressed = false;
        int type = side.type;
        button->AddListener([onSelect, type] { onSelect(type); });
        engine::Image* highlight = Box(b, "fondo", palette::primary, 28, kCenter, {0, 0}, {212, 56});
        highlight->raycastTarget = false;
        Icon(b, "icon", side.icon, palette::muted, kLeft, {18, 0}, 22);
        Label(b, "txt", LocalizationText::GetText(side.key), palette::type::small, palette::text, TextAlign::MiddleCenter,
              kCenter, {12, 0}, {160, 48}, engine::FontWeight::Bold);
    }
    return root;
}

void SelectTable(engine::GameObject* tableSwitch, engine::GameObject* const (&scoreLayers)[2], int type) {
    for (engine::GameObject* layer : scoreLayers) {
        if (layer) layer->SetActive(false);
    }
    engine::GameObject* local = tableSwitch->Find("BtnLocal");
    engine::GameObject* online = tableSwitch->Find("BtnOnline");
    local->Find("fondo")->SetActive(false);
    online->Find("fondo")->SetActive(false);
    if (engine::GameObject* shown = scoreLayers[type != 0 ? 1 : 0]) shown->SetActive(true);
    (type != 0 ? online : local)->Find("fondo")->SetActive(true);
    // The selected side reads white on the highlight.
    local->Find("txt")->GetComponent<engine::Text>()->SetColor(type != 0 ? palette::text : engine::Color::White());
    online->Find("txt")->GetComponent<engine::Text>()->SetColor(type != 0 ? engine::Color::White() : palette::text);
    local->Find("icon")->GetComponent<engine::Image>()->SetColor(type != 0 ? palette::muted : engine::Color::White());
    online->Find("icon")->GetComponent<engine::Image>()->SetColor(type != 0 ? engine::Color::White() : palette::muted);
}

engine::GameObject* BuildDifficultyBadge(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position) {
    engine::Image* pill = Box(parent, "diff", palette::card, 22, anchor, position, {300, 48});
    pill->raycastTarget = false;
    engine::GameObject* badge = pill->gameObject();
    // "Difficulty  [Normal]": the label at the left, the chip at the right.
    Label(badge, "txt", LocalizationText::GetText("menu_diff"), palette::type::small, palette::muted, TextAlign::MiddleLeft,
          kLeft, {20, 0}, {300 - 172, 40});
    const char* keys[3] = {"diff_easy", "diff_normal", "diff_hard"};
    const engine::Color colours[3] = {palette::correct, palette::primary, palette::wrong};
    for (int d = 1; d <= 3; ++d) {
        engine::Image* chip = Box(badge, std::to_string(d), colours[d - 1], 16, kRight, {-8, 0}, {132, 34});
        chip->raycastTarget = false;
        Label(chip->gameObject(), "label", LocalizationText::GetText(keys[d - 1]), palette::type::small, engine::Color::White(),
              TextAlign::MiddleCenter, kCenter, {0, 0}, {124, 30}, engine::FontWeight::Bold);
    }
    return badge;
}

void ShowDifficulty(engine::GameObject* badge, int difficulty) {
    for (int d = 1; d <= 3; ++d) {
        if (engine::GameObject* chip = badge->Find(std::to_string(d))) chip->SetActive(d == difficulty);
    }
}

}  // namespace game
