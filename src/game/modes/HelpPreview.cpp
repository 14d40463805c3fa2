#include "game/modes/HelpPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameCatalogue.h"
#include "game/core/MiniGame.h"
#include "game/core/UiKit.h"

namespace game {

void HelpPreview::Show(int gameIndex) {
    game_ = gameIndex;
    if (gameObject()->activeInHierarchy()) Build();
}

void HelpPreview::Build() {
    Clear();
    if (!GameCatalogue::Exists(game_)) return;
    const engine::Rect frame = transform()->LocalRect();
    const float scale = frame.width / kBoardWidth;
    engine::GameObject* board = ui::Node(gameObject(), "board", ui::kCenter, {0, 0}, {kBoardWidth, kBoardHeight});
    board->transform()->SetLocalScale(scale);
    board->transform()->layoutScale = true;  // its labels set at the size they are shown
    // A puzzle reads left to right in every language, as in the game zone.
    board->transform()->keepLeftToRight = true;
    board_ = engine::Ref<engine::GameObject>(board);
    engine::GameObject* root = GameCatalogue::Instantiate(game_, board);
    if (auto* mini = root ? root->GetComponent<MiniGame>() : nullptr) mini->preview = true;
}

void HelpPreview::Clear() {
    engine::GameObject* board = board_.Get();
    board_ = {};
    if (!board) return;
    // Hidden at once, so that nothing looking for the game being played finds this one
    // before it goes at the frame's end.
    board->SetActive(false);
    engine::GameObject::Destroy(board);
}

}  // namespace game
