/*
 * Lays a board out as pooled letter cells and turns a press, drag and release into a selection
 * that the game judges. Initialize must run first, since Setup needs its containers and pool;
 * Setup then fills the grid and starts the fade that Update carries on. The pointer handlers share
 * startCharacter_ and lastEndCharacter_: pressing sets both, dragging moves the end, and releasing
 * sends the two positions to the game and shows the outcome. Letters live in one container and the
 * bars and floating texts in another, but all are placed through CellPosition.
 */
#include "game/games/g13_word_search/CharacterGrid.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/games/g13_word_search/FloatingLabel.h"
#include "game/games/g13_word_search/SelectionRule.h"
#include "game/games/g13_word_search/WordSearchGame.h"

namespace game::wordsearch {

using engine::GameObject;
using engine::Vec2;

namespace {

// A rounded bar of the given length over thickness, white with soft edges, tinted when
// drawn. One picture per proportion keeps the rounded ends round at every length.
std::shared_ptr<engine::Sprite> BarSprite(std::map<int, std::shared_ptr<engine::Sprite>>& cache, float aspect) {
    // The key is the proportion in percent, rounded to steps of 5, so nearly equal lengths share a
    // picture: 3.27 gives 325, a picture 156 by 48. The floor of 100 is a plain disc; below it the
    // width would be less than two radii and the clamp further down would get its bounds the wrong
    // way round.
    const int key = std::max(100, static_cast<int>(std::lround(aspect * 20)) * 5);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    constexpr int kThickness = 48;
    const int w = kThickness * key / 100, h = kThickness;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed surface is not cached, so the next call with this proportion tries again.
    if (!s) return nullptr;
    const float radius = h * 0.5f;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The nearest point on the line between the centres of the two round ends. The
            // distance to it gives straight sides in the middle and half circles at the ends.
            const float cx = std::clamp(x + 0.5f, radius, w - radius), cy = radius;
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Opacity falls from 1 to 0 across one pixel around the edge, which smooths the
            // outline.
            const float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // The pitch is in bytes and may be more than w * 4, so rows are stepped by it and not
            // by the width.
            px[y * (s->pitch / 4) + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
        }
    }
    auto sprite = engine::Sprite::FromSurface("wordsearch/bar" + std::to_string(key), s);
    cache[key] = sprite;
    return sprite;
}

}  // namespace

bool CharacterGrid::BoardActive() const { return game && game->boardState == BoardState::BoardActive; }

// Builds what lasts from board to board. The overlay container has to exist before the selection
// bar, which is created inside it. That bar is hidden and shown again, never put in highlights_,
// so Clear leaves it alone.
void CharacterGrid::Initialize() {
    GameObject* area = gameObject();
    gridContainer_ = ui::Fill(area, "grid_container");
    gridGroup_ = gridContainer_->AddComponent<engine::CanvasGroup>();
    gridOverlayContainer_ = ui::Fill(area, "grid_overlay_container");
    characterPool_ = engine::ObjectPool([this](GameObject* parent) { return CreateCharacterGridItem(parent); }, 25, gridContainer_);
    characterItems_.clear();
    highlights_.clear();
    selectingHighlight_ = CreateNewHighlight();
    selectingHighlight_->gameObject()->SetActive(false);
}

// The pool's factory. The sizes given here are placeholders: Setup places the cell and its label
// and sets the font size each time a cell is taken from the pool.
GameObject* CharacterGrid::CreateCharacterGridItem(GameObject* parent) {
    GameObject* cell = ui::Node(parent, "character_grid_item", ui::kTopLeft, {0, 0}, {10, 10});
    // An invisible face, so that a finger on the cell reaches the grid.
    auto* face = cell->AddComponent<engine::Image>();
    face->SetColor(engine::Color(1, 1, 1, 0));
    engine::Text* text = ui::Label(cell, "character_text", "", std::max(1, letterFontSize), letterColour,
                                   engine::TextAlign::MiddleCenter, ui::kCenter, letterOffsetInCell, {10, 10},
                                   engine::FontWeight::Bold);
    text->raycastTarget = false;
    text->wrap = false;
    // A wide akshara (a conjunct with its signs) shrinks to its cell rather than spill over.
    text->bestFit = true;
    text->minSize = 8;
    auto* item = cell->AddComponent<CharacterGridItem>();
    item->characterText = text;
    return cell;
}

// Finds the largest square cell that fits both ways without passing maxCellSize, and stores the
// first centre and the steps that CellPosition uses. For example, an area of 600 by 400 with 10
// rows, 12 columns, no spacing and a maximum of 60 allows 50 across and 40 down, so the cell is
// 40. The grid is then 480 wide, which puts the first centre at x = 60 + 20 = 80 and y = 20.
float CharacterGrid::SetupGridContainer(int rows, int columns) {
    const engine::Rect area = gridContainer_->transform()->LocalRect();
    const float s = currentScale_;
    const float areaWidth = area.width, areaHeight = area.height;
    const float cw = (areaWidth - spacing.x * s * (columns - 1)) / std::max(1, columns);
    const float ch = (areaHeight - spacing.y * s * (rows - 1)) / std::max(1, rows);
    const float cell = std::min({cw, ch, maxCellSize});
    // Centred in the container, row by row from the top-left corner.
    const float gridW = cell * columns + spacing.x * s * (columns - 1);
    const float gridH = cell * rows + spacing.y * s * (rows - 1);
    originX_ = (areaWidth - gridW) * 0.5f + cell * 0.5f;
    originY_ = (areaHeight - gridH) * 0.5f + cell * 0.5f;
    gridStepX_ = cell + spacing.x * s;
    gridStepY_ = cell + spacing.y * s;
    return cell;
}

// Replaces the shown board. The board is kept by pointer, not copied, so it must outlive its time
// on the grid, until Clear or the next Setup.
void CharacterGrid::Setup(const Board& board) {
    Clear();
    const float cell = SetupGridContainer(board.rowCount, board.columnCount);
    // Fonts, letter offsets and bar margins shrink by this share of the full cell size: a cell of
    // 40 with a maximum of 60 gives 0.67.
    currentScale_ = maxCellSize > 0 ? cell / maxCellSize : 0;
    currentCellSize_ = cell;
    for (int r = 0; r < static_cast<int>(board.boardCharacters.size()); ++r) {
        characterItems_.emplace_back();
        for (int c = 0; c < static_cast<int>(board.boardCharacters[r].size()); ++c) {
            GameObject* object = characterPool_.GetObject();
            auto* item = object->GetComponent<CharacterGridItem>();
            item->row = r;
            item->col = c;
            object->SetActive(true);
            // The column count is passed in because Clear has reset currentBoard_ and the first
            // row is still being filled. Counting the cells so far would mirror a right-to-left
            // grid wrongly.
            const Vec2 centre = CellPosition(item, board.columnCount);
            object->transform()->Place(ui::kTopLeft, {centre.x - cell * 0.5f, centre.y - cell * 0.5f}, {cell, cell});
            item->characterText->SetText(ToUtf8(UpperCase(board.boardCharacters[r][c])));
            item->characterText->fontSize = std::max(1, static_cast<int>(std::lround(letterFontSize * currentScale_)));
            // A little narrower than the cell, so that wide letters (an Arabic sad, a conjunct)
            // shrink before they touch their neighbours.
            item->characterText->transform()->Place(ui::kCenter, letterOffsetInCell * currentScale_, {cell * 0.86f, cell});
            characterItems_[r].push_back(item);
        }
    }
    currentBoard_ = &board;
    // The letters start invisible; setting the elapsed time to 0 is what makes Update fade them
    // in.
    gridGroup_->SetAlpha(0);
    fadeElapsed_ = 0;
}

void CharacterGrid::Update() {
    if (fadeElapsed_ < 0) return;
    // Unscaled time keeps the 0.4 second fade running when game time is slowed or stopped.
    fadeElapsed_ += engine::Time::unscaledDeltaTime;
    const float t = std::min(1.0f, fadeElapsed_ / 0.4f);
    gridGroup_->SetAlpha(engine::ease::OutCubic(t));
    if (t >= 1) fadeElapsed_ = -1;
}

// Cells go back to the pool for the next board, while the found words' bars are destroyed. A
// negative fadeElapsed_ stops a fade in progress, which would otherwise raise the alpha again.
void CharacterGrid::Clear() {
    characterPool_.ReturnAllObjectsToPool();
    characterItems_.clear();
    for (engine::Image* bar : highlights_) GameObject::Destroy(bar->gameObject());
    highlights_.clear();
    if (gridGroup_) gridGroup_->SetAlpha(0);
    fadeElapsed_ = -1;
    currentBoard_ = nullptr;
}

// Each row is checked against its own length, and a position outside the grid gives null. Callers
// rely on that for snapped ends and for the keyboard cursor.
CharacterGridItem* CharacterGrid::CellAt(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(characterItems_.size())) return nullptr;
    if (col < 0 || col >= static_cast<int>(characterItems_[row].size())) return nullptr;
    return characterItems_[row][col];
}

Vec2 CharacterGrid::CellPosition(const CharacterGridItem* cell) const {
    return CellPosition(cell, currentBoard_ ? currentBoard_->columnCount : columns());
}

Vec2 CharacterGrid::CellPosition(const CharacterGridItem* cell, int columnCount) const {
    // In a right-to-left grid of 5 columns, column 0 is drawn in place 4 and column 4 in place 0.
    // Only the drawing is mirrored; row and col keep the board's numbering.
    const int shown = rightToLeft ? columnCount - 1 - cell->col : cell->col;
    return {originX_ + shown * gridStepX_, originY_ + cell->row * gridStepY_};
}

CharacterGridItem* CharacterGrid::GetCharacterItemAtPosition(Vec2 screenPoint) const {
    // The board area's own coordinates: its world rectangle over its layout size.
    const engine::Rect world = transform()->WorldRect();
    const engine::Rect local = transform()->LocalRect();
    // Turns screen units into layout units. If the area is 600 wide in layout and 300 on screen
    // starting at 100, a touch at 250 is (250 - 100) / 0.5 = 300. A layout size of 0 falls back to
    // a scale of 1 to avoid dividing by it.
    const float sx = local.width > 0 ? world.width / local.width : 1;
    const float sy = local.height > 0 ? world.height / local.height : 1;
    const Vec2 p{(screenPoint.x - world.x) / sx, (screenPoint.y - world.y) / sy};
    const float fullW = currentCellSize_ + spacing.x * currentScale_;
    const float fullH = currentCellSize_ + spacing.y * currentScale_;
    for (const auto& row : characterItems_) {
        for (CharacterGridItem* cell : row) {
            const Vec2 c = CellPosition(cell);
            const float x = p.x - c.x, y = p.y - c.y;
            // The box is the cell plus the scaled spacing, so a touch just beside a letter still
            // counts. It is half open: a point on an edge shared by two boxes belongs to only one
            // of them.
            if (-fullW / 2 <= x && x < fullW / 2 && -fullH / 2 <= y && y < fullH / 2) return cell;
        }
    }
    return nullptr;
}

void CharacterGrid::OnPointerDown(const engine::PointerEvent& e) {
    if (!BoardActive()) return;
    CharacterGridItem* cell = GetCharacterItemAtPosition(e.position);
    if (!cell) return;
    isSelecting_ = true;
    startCharacter_ = lastEndCharacter_ = cell;
    // The colour is drawn once per press, so it holds through the drag and passes to the bar and
    // label of a found word.
    AssignHighlightColour(selectingHighlight_);
    selectingHighlight_->gameObject()->SetActive(true);
    // Shows a bar over the single pressed cell at once, before any drag arrives.
    UpdateSelectingHighlight(e.position);
}

void CharacterGrid::OnDrag(const engine::PointerEvent& e) {
    if (BoardActive()) UpdateSelectingHighlight(e.position);
}

// Moves the end of the selection. When the finger is off the grid, or the snapped position has no
// cell, the last good end stays, so lastEndCharacter_ is valid for as long as a selection runs.
void CharacterGrid::UpdateSelectingHighlight(Vec2 screenPoint) {
    if (!isSelecting_ || !currentBoard_) return;
    CharacterGridItem* end = GetCharacterItemAtPosition(screenPoint);
    if (!end) {
        end = lastEndCharacter_;
    } else {
        const Position snapped =
            SnapSelection({startCharacter_->row, startCharacter_->col}, {end->row, end->col}, currentBoard_->columnCount);
        end = CellAt(snapped.row, snapped.col);
        if (!end) end = lastEndCharacter_;
    }
    PositionHighlight(selectingHighlight_, startCharacter_, end);
    lastEndCharacter_ = end;
}

// The event's own position is ignored: what gets judged is the last end the bar showed.
// CancelSelection clears startCharacter_, so a release with no press before it judges nothing.
void CharacterGrid::OnPointerUp(const engine::PointerEvent&) {
    if (startCharacter_ && lastEndCharacter_ && BoardActive()) {
        const Position start{startCharacter_->row, startCharacter_->col};
        const Position end{lastEndCharacter_->row, lastEndCharacter_->col};
        const Vec2 p0 = CellPosition(startCharacter_), p1 = CellPosition(lastEndCharacter_);
        // The colour and both centres are read before the game judges the word, so the label does
        // not depend on what that call changes.
        const engine::Color colour = selectingHighlight_->color();
        Word word = game->OnWordSelected(start, end);
        if (!word.empty()) {
            HighlightWord(start, end, true);
            const Vec2 mid{p1.x + (p0.x - p1.x) * 0.5f, p1.y + (p0.y - p1.y) * 0.5f};
            CreateFloatingText(word, colour, mid);
            // The badge goes on the letter where the finger lifted: the bar may lie at any
            // angle, and an outline is drawn upright.
            AnswerFeedback::Show(lastEndCharacter_->gameObject(), AnswerFeedback::Kind::Right);
            StartCoroutine(Fade(engine::Ref<GameObject>(lastEndCharacter_->gameObject()->transform()->Find("feedback")),
                                2 * AnswerFeedback::kHold, false));
        } else if (startCharacter_ != lastEndCharacter_) {
            FlashWrongSelection(startCharacter_, lastEndCharacter_);
        }
    }
    // Runs on every path, so a selection is also dropped when the board stopped being active
    // during the drag.
    CancelSelection();
}

void CharacterGrid::CancelSelection() {
    isSelecting_ = false;
    startCharacter_ = nullptr;
    if (selectingHighlight_) selectingHighlight_->gameObject()->SetActive(false);
}

// This bar is not added to highlights_; its own coroutine destroys it. The badge on the letter is
// only hidden, after the same hold, so the two disappear together.
void CharacterGrid::FlashWrongSelection(CharacterGridItem* start, CharacterGridItem* end) {
    GameObject* object = ui::Node(gridOverlayContainer_, "wrongSelection", ui::kTopLeft, {0, 0}, {10, 10});
    auto* bar = object->AddComponent<engine::Image>();
    bar->raycastTarget = false;
    bar->SetColor({palette::wrong.r, palette::wrong.g, palette::wrong.b, highlightAlpha});
    PositionHighlight(bar, start, end);
    AnswerFeedback::Show(end->gameObject(), AnswerFeedback::Kind::Wrong);
    StartCoroutine(Fade(engine::Ref<GameObject>(object), AnswerFeedback::kHold, true));
    StartCoroutine(Fade(engine::Ref<GameObject>(end->gameObject()->transform()->Find("feedback")), AnswerFeedback::kHold, false));
}

engine::Sequence CharacterGrid::Fade(engine::Ref<GameObject> shown, float seconds, bool destroy) {
    co_await engine::Wait(seconds);
    // The object may have been destroyed during the wait, for instance with its parent, so the
    // reference is looked up again here. Removal is sudden; the alpha is not changed.
    if (GameObject* o = shown.Get()) {
        if (destroy) GameObject::Destroy(o);
        else o->SetActive(false);
    }
}

// Lays the bar flat around the midpoint of the two centres, then turns it. With cells of 40, a
// scaled margin of 10 and an end 120 to the right, the thickness is 50 and the length 120 + 50 =
// 170, a proportion of 3.4. An end equally far right and down gives 45 degrees. When both cells
// are the same, the bar is a disc with no rotation.
void CharacterGrid::PositionHighlight(engine::Image* bar, CharacterGridItem* start, CharacterGridItem* end) {
    if (!bar || !start || !end) return;
    const Vec2 p0 = CellPosition(start), p1 = CellPosition(end);
    const Vec2 d{p1.x - p0.x, p1.y - p0.y};
    const float distance = std::hypot(d.x, d.y);
    const float e = highlightExtraSize * currentScale_;
    const float thickness = currentCellSize_ + e;
    const float length = distance + currentCellSize_ + e;
    bar->SetSprite(BarSprite(barSprites_, thickness > 0 ? length / thickness : 1));
    const Vec2 mid{p0.x + d.x * 0.5f, p0.y + d.y * 0.5f};
    bar->transform()->Place(ui::kTopLeft, {mid.x - length * 0.5f, mid.y - thickness * 0.5f}, {length, thickness});
    // Clockwise degrees on a canvas whose y grows downwards.
    bar->transform()->SetRotation(distance < 1e-15f ? 0.0f : std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
}

// Makes a bar with a random colour and leaves placing it, and recording it in highlights_, to the
// caller. The first call comes from Initialize, when there is no selection bar yet to raise.
engine::Image* CharacterGrid::CreateNewHighlight() {
    GameObject* object = ui::Node(gridOverlayContainer_, "highlight", ui::kTopLeft, {0, 0}, {10, 10});
    auto* bar = object->AddComponent<engine::Image>();
    bar->raycastTarget = false;
    AssignHighlightColour(bar);
    // The bar under the finger stays drawn above every found word's bar.
    if (selectingHighlight_) selectingHighlight_->gameObject()->SetAsLastSibling();
    return bar;
}

// Adds a lasting bar that stays until Clear. Without useSelectedColour it keeps the random colour
// it was created with.
void CharacterGrid::HighlightWord(Position start, Position end, bool useSelectedColour) {
    engine::Image* bar = CreateNewHighlight();
    highlights_.push_back(bar);
    PositionHighlight(bar, CellAt(start.row, start.col), CellAt(end.row, end.col));
    if (useSelectedColour && selectingHighlight_) bar->SetColor(selectingHighlight_->color());
}

void CharacterGrid::AssignHighlightColour(engine::Image* bar) {
    engine::Color c = engine::Color::White();
    if (highlightColours.empty()) engine::Log::Error("[CharacterGrid] Custom Colors is empty.");
    else c = highlightColours[engine::Random::Range(0, static_cast<int>(highlightColours.size()))];
    // The alpha of the listed colour is replaced, so all bars are equally see-through. An empty
    // list logs an error and gives white.
    bar->SetColor({c.r, c.g, c.b, highlightAlpha});
}

engine::Text* CharacterGrid::CreateFloatingText(const Word& text, engine::Color colour, Vec2 position) {
    const float size = std::max(1.0f, letterFontSize * currentScale_);
    const std::string label = ToUtf8(text);
    // A rough width, 0.7 of the font size per cell plus one font size to spare: 5 cells at size 40
    // give 140 + 40 = 180. The box is centred on the given position and wrapping is off.
    const float width = size * 0.7f * static_cast<float>(CellCount(text)) + size;
    GameObject* object = ui::Node(gridOverlayContainer_, "found_word_floating_text", ui::kTopLeft,
                                  {position.x - width * 0.5f, position.y - size}, {width, size * 2});
    engine::Text* t = ui::Label(object, "text", label, static_cast<int>(std::lround(size)), colour,
                                engine::TextAlign::MiddleCenter, ui::kCenter, {0, 0}, {width, size * 2},
                                engine::FontWeight::Bold);
    t->raycastTarget = false;
    t->wrap = false;
    auto* floating = object->AddComponent<FloatingLabel>();
    floating->text = t;
    // Read after the node has been placed, so the label starts from its final position.
    floating->from = object->transform()->anchoredPosition;
    floating->colour = colour;
    return t;
}

}  // namespace game::wordsearch
