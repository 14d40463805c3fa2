/*
 * Lets the keyboard play the letter grid by moving a cursor and feeding the grid made-up pointer
 * events. OnKey changes row and column, Show brings them back into range and puts the ring on that
 * cell, and CursorPoint turns the cell into the screen point for the event. The grid therefore
 * applies the same rules to keys as to a finger, and the selection itself is stored there, not
 * here.
 */
#include "game/games/g13_word_search/CharacterGridKeys.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/Palette.h"
#include "game/games/g13_word_search/CharacterGrid.h"

namespace game::wordsearch {

using engine::GameObject;
using engine::Vec2;

// Clamping happens here, so OnKey may step past an edge: column 10 of a grid with 10 columns comes
// back as 9. With no cells the ring is hidden and the stored position is left as it was.
void CharacterGridKeys::Show() {
    CharacterGridItem* cell = grid ? grid->CellAt(std::clamp(row, 0, std::max(0, grid->rows() - 1)),
                                                  std::clamp(column, 0, std::max(0, grid->columns() - 1)))
                                   : nullptr;
    GameObject* c = cursor_.Get();
    if (!cell) {
        if (c) c->SetActive(false);
        return;
    }
    row = cell->row;
    column = cell->col;
    if (!c) {
        c = GameObject::Create("keyCursor", cell->gameObject());
        auto* ring = c->AddComponent<engine::RawImage>();
        ring->SetColor(palette::primary);
        ring->cornerRadius = 12;
        ring->outlineThickness = 3;
        ring->raycastTarget = false;
        c->transform()->Stretch(-2, -2, -2, -2);
        cursor_ = c;
    }
    // The ring is a child of its cell, so moving it means changing parents. It goes last among the
    // children to lie over the letter.
    if (c->parent() != cell->gameObject()) {
        c->SetParent(cell->gameObject(), false);
        c->SetAsLastSibling();
    }
    c->SetActive(true);
}

void CharacterGridKeys::OnFocusChanged(bool focused) {
    focused_ = focused;
    if (focused) {
        Show();
        return;
    }
    if (GameObject* c = cursor_.Get()) c->SetActive(false);
    // Leaving the grid leaves no selection hanging under a finger that is not there.
    if (grid && grid->isSelecting()) grid->CancelSelection();
}

Vec2 CharacterGridKeys::CursorPoint() const {
    CharacterGridItem* cell = grid ? grid->CellAt(row, column) : nullptr;
    return cell ? cell->transform()->WorldRect().center() : Vec2{0, 0};
}

// The step is signed: in a right-to-left grid column 1 lies to the left, so x is negative. A
// direction with only one row or column gives 0.
Vec2 CharacterGridKeys::CursorStep() const {
    CharacterGridItem* a = grid ? grid->CellAt(0, 0) : nullptr;
    CharacterGridItem* right = grid ? grid->CellAt(0, 1) : nullptr;
    CharacterGridItem* below = grid ? grid->CellAt(1, 0) : nullptr;
    if (!a) return {0, 0};
    const Vec2 p = a->transform()->WorldRect().center();
    return {right ? right->transform()->WorldRect().center().x - p.x : 0, below ? below->transform()->WorldRect().center().y - p.y : 0};
}

bool CharacterGridKeys::OnKey(int key) {
    if (!grid) return false;
    const engine::PointerEvent at{CursorPoint(), CursorPoint(), {0, 0}, 0};
    switch (key) {
        // The arrows move as the grid is drawn: column 0 is on the right when it reads right to left.
        case SDLK_LEFT: column += grid->rightToLeft ? 1 : -1; break;
        case SDLK_RIGHT: column += grid->rightToLeft ? -1 : 1; break;
        case SDLK_UP: --row; break;
        case SDLK_DOWN: ++row; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // The same keys start and finish a selection, in turn.
            if (grid->isSelecting()) grid->OnPointerUp(at);
            else grid->OnPointerDown(at);
            return true;
        case SDLK_ESCAPE:
            // Escape with nothing selected is reported as not handled.
            if (!grid->isSelecting()) return false;
            grid->CancelSelection();
            return true;
        default: return false;
    }
    // Must come before the drag below: until Show has clamped the position, CursorPoint may find
    // no cell and return 0, 0.
    Show();
    // The selection's end follows the cursor as it follows a finger: along a line only.
    if (grid->isSelecting()) {
        const Vec2 p = CursorPoint();
        grid->OnDrag({p, p, {0, 0}, 0});
    }
    return true;
}

void CharacterGridKeys::Update() {
    // Repeated while focused, so the ring finds its cell again after the board is replaced.
    if (focused_) Show();
}

}  // namespace game::wordsearch
