/*
 * Builds the leaderboard's objects, wires them to a LeaderboardScreen on the layer's root and lays
 * them out for landscape or portrait. Presses on the tabs and the switch go to the controller,
 * which changes the mode or table; the look of the mode tabs follows back through their "selected"
 * children, which ModeTabInk watches. BuildLeaderboardLayer collects the movable pieces in
 * BoardParts, and Arrange places them whenever a screen frame is handed to it. The controller's
 * pointers must be set before the build scope ends, since it fills the lists on waking.
 */
#include "game/shell/LeaderboardLayer.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/SharedTextSize.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/scores/LocalScoreTable.h"
#include "game/scores/ScoreWidgets.h"
#include "game/shell/LeaderboardScreen.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

// On a mode tab: its "selected" child is shown on the tab of the mode NOT shown, and the
// tab then wears the look of a tab not chosen.
class ModeTabInk : public engine::Component {
public:
    // Must be set before the first Update, which reads it unchecked. It is an empty object whose
    // active flag alone carries the state, so the controller need know nothing about how tabs are
    // painted.
    engine::GameObject* overlay = nullptr;

protected:
    void Update() override {
        const bool shown = !overlay->activeSelf();
        // Repaints only on a change. The painted_ flag forces the first paint, since shownPainted_
        // starts as false and an unchosen tab would otherwise never be given its look.
        if (painted_ && shown == shownPainted_) return;
        PaintTab(gameObject(), shown);
        painted_ = true;
        shownPainted_ = shown;
    }

private:
    bool painted_ = false;
    bool shownPainted_ = false;
};

engine::GameObject* ModeTab(engine::GameObject* card, int mode, const char* key, const char* icon, LeaderboardScreen* board) {
    // The mode number goes into the object's name and into the press handler, so it must match the
    // tab's index in the controller's modeButtons.
    engine::GameObject* tab = Tab(card, "btnTipoRanking" + std::to_string(mode), LocalizationText::GetText(key), icon,
                                  [board, mode] { board->OnClickMode(mode); });
    engine::GameObject* overlay = GameObject::Create("selected", tab);
    overlay->transform()->Stretch();
    tab->AddComponent<ModeTabInk>()->overlay = overlay;
    return tab;
}

// Plain pointers to objects owned by the layer. The struct is copied into the layout callback, so
// every field Arrange uses must be filled before that callback is made.
struct BoardParts {
    engine::GameObject *card = nullptr, *icon = nullptr, *title = nullptr, *close = nullptr;
    engine::GameObject *modeTrack = nullptr, *badge = nullptr, *medal = nullptr, *tableSwitch = nullptr;
    engine::GameObject *localCard = nullptr, *onlineCard = nullptr;
    std::vector<engine::GameObject*> modeTabs;
};

void Arrange(const BoardParts& p, const engine::ScreenFrame& frame) {
    if (!frame.portrait()) {
        // The title over two columns: what the tables are (mode, difficulty) on the left,
        // the switch and the list on the right.
        const engine::Vec2 card{1136, 648};
        Put(p.card, kCenter, {0, 0}, card);
        Put(p.icon, kTopLeft, {48, 36}, {52, 52});
        Put(p.title, kTopLeft, {116, 34}, {640, 56});
        Put(p.close, kTopRight, {-32, 32}, {56, 56});
        // The left column runs from 48 to 428. The medal below, 144 wide at 166, has its middle at
        // 238, the middle of that column.
        ArrangeTabs(p.modeTabs, p.modeTrack, kTopLeft, {48, 152}, {380, 64});
        Put(p.badge, kTopLeft, {48, 244}, {380, 40});
        // Portrait hides the medal, so landscape has to show it again after a rotation.
        p.medal->SetActive(true);
        Put(p.medal, kTopLeft, {166, 340}, {144, 144});
        // Measured from the card's middle at 568: 568 + 220 puts the centre at 788, so 600 wide
        // covers 488 to 1088 and leaves the same margin of 48 on the right as the tabs have on the
        // left.
        ArrangeTableSwitch(p.tableSwitch, kTop, {220, 152}, {600, 64});
        // Both lists get the same place, because the switch shows one of them at a time. They end
        // at 236 + 380 = 616, 32 above the card's lower edge.
        for (engine::GameObject* list : {p.localCard, p.onlineCard}) ArrangeScoreList(list, kTop, {220, 236}, {600, 380});
        return;
    }
    // Portrait: one column on a card that fills the phone.
    const engine::Vec2 size = frame.size();
    const engine::Vec2 card{size.x - 24, size.y - 24};
    const float inner = card.x - 40;
    Put(p.card, kCenter, {0, 0}, card);
    Put(p.icon, kTopLeft, {20, 24}, {40, 40});
    // The 84 taken off at the right is the close button's 56, its margin of 16 and a gap of 12, so
    // a long title cannot run under the button.
    Put(p.title, kTopLeft, {72, 18}, {card.x - 72 - 84, 52});
    Put(p.close, kTopRight, {-16, 16}, {56, 56});
    ArrangeTabs(p.modeTabs, p.modeTrack, kTopLeft, {20, 88}, {inner, 64});
    Put(p.badge, kTop, {0, 160}, {inner, 36});
    p.medal->SetActive(false);
    ArrangeTableSwitch(p.tableSwitch, kTop, {0, 204}, {inner, 64});
    // The list takes what height is left: on a 720 by 1280 frame the card is 1256 high, the list
    // 956, and it ends at 1236, 20 above the card's edge.
    for (engine::GameObject* list : {p.localCard, p.onlineCard}) ArrangeScoreList(list, kTop, {0, 280}, {inner, card.y - 300});
}

}  // namespace

engine::GameObject* BuildLeaderboardLayer(engine::GameObject* parent, std::function<void()> onClose) {
    // The controller wakes (and fills the lists) only once everything below is wired.
    engine::BuildScope scope;

    engine::GameObject* layer = Fill(parent, "leaderboardLayer");
    auto* board = layer->AddComponent<LeaderboardScreen>();
    Scrim(layer, "scrim");
    BoardParts parts;
    parts.card = Card(layer, "card", kCenter, {0, 0}, {1136, 648})->gameObject();
    engine::GameObject* card = parts.card;

    // Title row.
    parts.icon = Icon(card, "icon", "trophy", palette::accent, kTopLeft, {48, 36}, 52)->gameObject();
    parts.title = Label(card, "txtTitle", LocalizationText::GetText("menu_ranking"), palette::type::title, palette::text,
                        TextAlign::MiddleLeft, kTopLeft, {116, 34}, {640, 56}, engine::FontWeight::Bold)
                      ->gameObject();
    engine::Button* close = IconButton(card, "btnClose", "close", ButtonStyle::Quiet, kTopRight, {-32, 32}, 56);
    parts.close = close->gameObject();
    // Shared by the close button and the back action. It hides the layer and does not destroy it,
    // so the same objects serve the next opening, and it runs onClose after hiding so the caller
    // sees the layer already gone.
    auto closeLayer = [layer, onClose = std::move(onClose)] {
        layer->SetActive(false);
        if (onClose) onClose();
    };
    close->AddListener(closeLayer);
    engine::AddBackAction(layer, engine::BackAction::Layer, closeLayer);

    // What the tables belong to: the mode (the same tabs as the local/online switch) and
    // the difficulty, which is only shown here.
    parts.modeTrack = TabTrack(card, "modeTrack", kTopLeft, {48, 152}, {380, 64})->gameObject();
    board->modeButtons[0] = ModeTab(card, 0, "menu_iqtest", "brain", board);
    board->modeButtons[1] = ModeTab(card, 1, "menu_survival", "heart", board);
    parts.modeTabs = {board->modeButtons[0], board->modeButtons[1]};
    auto* sameSize = card->AddComponent<engine::SharedTextSize>();
    // Each tab must have a "txt" child with a Text on it; neither lookup is checked.
    for (engine::GameObject* tab : parts.modeTabs) sameSize->Add(tab->Find("txt")->GetComponent<engine::Text>());
    board->difficultyBadge = parts.badge = BuildDifficultyBadge(card, kTopLeft, {48, 244});
    engine::Image* medal = Box(card, "medal", palette::primarySoft, 72, kTopLeft, {166, 340}, {144, 144});
    // The medal is decoration, so it should not catch presses.
    medal->raycastTarget = false;
    Icon(medal->gameObject(), "icon", "ranking", palette::primary, kCenter, {0, 0}, 76);
    parts.medal = medal->gameObject();

    // The local/online switch over the two lists.
    board->tableSwitch = parts.tableSwitch = BuildTableSwitch(card, kTop, {220, 152}, [board](int type) { board->ShowTable(type); });
    engine::GameObject* localLayer = Fill(card, "localLayer");
    board->localScoreList = BuildScoreList(localLayer, "listPuntuaciones", kTop, {220, 236}, {600, 380});
    engine::GameObject* onlineLayer = Fill(card, "onlineLayer");
    board->onlineScoreList = BuildScoreList(onlineLayer, "listPuntOnline", kTop, {220, 236}, {600, 380});
    // The list's parent is the piece that gets placed, so the rows move along with the card around
    // them.
    parts.localCard = board->localScoreList->parent();
    parts.onlineCard = board->onlineScoreList->parent();
    board->scoreLayers[0] = localLayer;
    board->scoreLayers[1] = onlineLayer;
    // Comes after the switch and both layers are set, because ShowTable works through them.
    // Refresh does not choose a table, so this first choice has to be made here.
    board->ShowTable(0);
    Frame(layer, [parts](const engine::ScreenFrame& frame) { Arrange(parts, frame); });
    return layer;
}

}  // namespace game
