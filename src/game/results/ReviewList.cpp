/*
 * Builds the review card and fills it with one row per game of a run. BuildReviewLayer makes the
 * card once and hides it; its layout callback places the title, close button and list for
 * landscape or portrait. FillReviewList reads the list's current size, so it has to run after the
 * layout, and the callback runs it again if the layer is showing.
 */
#include "game/results/ReviewList.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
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
    engine::GameObject* title = Label(card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 48},
                                      {600, 44}, engine::FontWeight::Bold)
                                    ->gameObject();
    engine::Button* close = IconButton(card, "btnClose", "close", ButtonStyle::Quiet, kTopRight, {-40, 44}, 56);
    // The button gets onClose before the back action below takes it by move; with the order
    // reversed the button could be left with an empty function.
    close->AddListener(onClose);
    engine::GameObject* list = Node(card, "list", kTop, {0, 100}, {kListWidth, kListHeight});
    engine::AddBackAction(layer, engine::BackAction::Dialog, std::move(onClose));
    Frame(layer, [layer, card, title, close, list](const engine::ScreenFrame& frame) {
        if (!frame.portrait()) {
            Put(card, kCenter, {0, 0}, {780, 640});
            Put(title, kTop, {0, 48}, {600, 44});
            Put(close->gameObject(), kTopRight, {-40, 44}, {56, 56});
            Put(list, kTop, {0, 100}, {kListWidth, kListHeight});
        } else {
            const engine::Vec2 size{frame.size().x - 24, frame.size().y - 24};
            Put(card, kCenter, {0, 0}, size);
            Put(title, kTopLeft, {20, 20}, {size.x - 100, 52});
            title->GetComponent<engine::Text>()->alignment = TextAlign::MiddleLeft;
            Put(close->gameObject(), kTopRight, {-16, 16}, {56, 56});
            // In a 400 x 800 frame the card is 376 x 776 and the list 344 x 668, which leaves 16
            // at each side and 20 below it.
            Put(list, kTop, {0, 88}, {size.x - 32, size.y - 108});
        }
        // The rows are made for the list's shape: made again if it changed while shown.
        if (layer->activeSelf()) FillReviewList(layer, RunHistory::LastRun());
    });
    layer->SetActive(false);
    return layer;
}

void FillReviewList(engine::GameObject* reviewLayer, const RunRecord& run) {
    engine::GameObject* list = reviewLayer->Find("card/list");
    if (engine::GameObject* title = reviewLayer->Find("card/txtTitle")) {
        title->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("prg_review"));
    }
    if (!list) return;
    // Going from the last child down keeps the indices right whether or not a destroyed child
    // leaves the list at once, and hiding it first keeps old rows from showing beside the new
    // ones.
    for (int i = list->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = list->GetChild(i);
        old->SetActive(false);
        engine::GameObject::Destroy(old);
    }
    const engine::ScreenFrame* frame = engine::ScreenFrame::Of(reviewLayer);
    // With no frame found, the one-line landscape rows are used.
    const bool twoLines = frame && frame->portrait();
    const engine::Vec2 size = list->transform()->sizeDelta;
    // Nine rows fit at full height; a long survival run packs its rows closer. On a phone
    // a row takes two lines: the game and its points, then its marks.
    const int n = static_cast<int>(run.games.size());
    const float fullHeight = twoLines ? 76.0f : 54.0f;
    // In a list 500 high, 9 games keep the full 54 (486 in all), while 20 games get 25 each and
    // their icons shrink to 25/54 of their size. The test on n avoids a division by zero for an
    // empty run.
    const float rowHeight = n > 0 ? std::min(fullHeight, size.y / static_cast<float>(n)) : fullHeight;
    const float scale = rowHeight / fullHeight;
    const float points = 150;
    for (int i = 0; i < n; ++i) {
        const PlayedGame& g = run.games[i];
        engine::GameObject* row = Node(list, "row" + std::to_string(i), kTop, {0, rowHeight * static_cast<float>(i)}, {size.x, rowHeight - 4});
        if (i % 2 == 0) Box(row, "band", palette::backgroundTop, 10, kCenter, {0, 0}, {size.x, rowHeight - 4})->raycastTarget = false;
        // On two lines at full height the row box is 72 high: each line gets 36, the name sits 18
        // above the middle and the marks 18 below it.
        const float line = twoLines ? (rowHeight - 4) / 2 : rowHeight - 6;
        const float firstLine = twoLines ? -(rowHeight - 4) / 4 : 0;
        Icon(row, "icon", GameCatalogue::Icon(g.game), palette::primary, kLeft, {16, firstLine}, (twoLines ? 30 : 36) * scale);
        Label(row, "Name", LocalizationText::GetText(GameCatalogue::NameKey(g.game)), palette::type::small, palette::text,
              TextAlign::MiddleLeft, kLeft, {twoLines ? 56.0f : 72.0f, firstLine},
              {twoLines ? size.x - 56 - points - 12 : 260, line});
        // A check or a cross per repetition: never colour alone.
        engine::GameObject* marks = Node(row, "Marks", kLeft, {twoLines ? 56.0f : 344.0f, twoLines ? (rowHeight - 4) / 4 : 0.0f},
                                         {210, line});
        // Six marks at a step of 34 end at 198 of the 210 available. A seventh would reach 232, so
        // further repetitions are not drawn.
        const int shown = std::min<int>(static_cast<int>(g.solved.size()), 6);
        for (int r = 0; r < shown; ++r) {
            const bool ok = g.solved[r];
            Icon(marks, (ok ? "ok" : "miss") + std::to_string(r), ok ? "check" : "cross", ok ? palette::correct : palette::wrong,
                 kLeft, {34.0f * r, 0}, 28 * scale);
        }
        // The stored points are multiplied by 8 and formatted by the same function as the total,
        // so rows and total read alike.
        Label(row, "Points", ResultsScreen::PointsText(g.points * 8), palette::type::small, palette::text, TextAlign::MiddleRight,
              kRight, {-16, firstLine}, {points, line}, engine::FontWeight::Bold);
    }
    if (n == 0) {
        Label(list, "empty", LocalizationText::GetText("prg_none"), palette::type::body, palette::muted, TextAlign::MiddleCenter,
              kCenter, {0, 0}, {size.x, 60});
    }
}

}  // namespace game
