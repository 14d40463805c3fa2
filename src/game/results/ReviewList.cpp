#include "game/results/ReviewList.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/results/ResultsScreen.h"
#include "game/scores/RunHistory.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {
constexpr float kListWidth = 700, kListHeight = 500;
}

engine::GameObject* BuildReviewLayer(engine::GameObject* parent, std::function<void()> onClose) {
    engine::GameObject* layer = Fill(parent, "reviewLayer");
    Scrim(layer, "scrim");
    engine::GameObject* card = Card(layer, "card", kCenter, {0, 0}, {780, 640})->gameObject();
    Label(card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 48}, {600, 44},
          engine::FontWeight::Bold);
    engine::Button* close = IconButton(card, "btnClose", "close", ButtonStyle::Quiet, kTopRight, {-40, 44}, 56);
    close->AddListener(onClose);
    Node(card, "list", kTop, {0, 100}, {kListWidth, kListHeight});
    engine::AddBackAction(layer, engine::BackAction::Dialog, std::move(onClose));
    layer->SetActive(false);
    return layer;
}

void FillReviewList(engine::GameObject* reviewLayer, const RunRecord& run) {
    engine::GameObject* list = reviewLayer->Find("card/list");
    if (engine::GameObject* title = reviewLayer->Find("card/txtTitle")) {
        title->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("prg_review"));
    }
    if (!list) return;
    for (int i = list->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = list->GetChild(i);
        old->SetActive(false);
        engine::GameObject::Destroy(old);
    }
    // Nine rows fit at full height; a long survival run packs its rows closer.
    const int n = static_cast<int>(run.games.size());
    const float rowHeight = n > 0 ? std::min(54.0f, kListHeight / n) : 54.0f;
    const float scale = rowHeight / 54.0f;
    for (int i = 0; i < n; ++i) {
        const PlayedGame& g = run.games[i];
        engine::GameObject* row = Node(list, "row" + std::to_string(i), kTop, {0, rowHeight * i}, {kListWidth, rowHeight - 4});
        if (i % 2 == 0) Box(row, "band", palette::backgroundTop, 10, kCenter, {0, 0}, {kListWidth, rowHeight - 4})->raycastTarget = false;
        Icon(row, "icon", GameCatalogue::Icon(g.game), palette::primary, kLeft, {20, 0}, 36 * scale);
        Label(row, "Name", LocalizationText::GetText(GameCatalogue::NameKey(g.game)), palette::type::small, palette::text,
              TextAlign::MiddleLeft, kLeft, {72, 0}, {260, rowHeight - 6});
        // A check or a cross per repetition: never colour alone.
        engine::GameObject* marks = Node(row, "Marks", kLeft, {344, 0}, {210, rowHeight - 6});
        const int shown = std::min<int>(static_cast<int>(g.solved.size()), 6);
        for (int r = 0; r < shown; ++r) {
            const bool ok = g.solved[r];
            Icon(marks, (ok ? "ok" : "miss") + std::to_string(r), ok ? "check" : "cross", ok ? palette::correct : palette::wrong,
                 kLeft, {34.0f * r, 0}, 28 * scale);
        }
        Label(row, "Points", ResultsScreen::PointsText(g.points * 8), palette::type::small, palette::text, TextAlign::MiddleRight,
              kRight, {-16, 0}, {150, rowHeight - 6}, engine::FontWeight::Bold);
    }
    if (n == 0) {
        Label(list, "empty", LocalizationText::GetText("prg_none"), palette::type::body, palette::muted, TextAlign::MiddleCenter,
              kCenter, {0, 0}, {kListWidth, 60});
    }
}

}  // namespace game
