#pragma once
// The board's letters as a grid of cells scaled to fit the board area. A press and drag
// becomes a straight selection along one of the eight directions, shown as a coloured
// bar under the finger; on release the controller judges it, and a found word keeps a
// bar of the selection's colour and gets a short floating label. A cell shows one
// character as a reader sees it (an akshara may be several code points), alone, so an
// Arabic letter takes its isolated form. In a grid that reads right to left column 0 is
// drawn on the right: every position goes through CellPosition, so the hit test, the
// bars and the labels mirror with it and a drag selects the same cells it covers.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "game/games/g13_word_search/CharacterGridItem.h"
#include "engine/core/ObjectPool.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game::wordsearch {

class WordSearchGame;

class CharacterGrid : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    WordSearchGame* game = nullptr;  // judges a selection; set by the template

    // --- settings ---
    float maxCellSize = 0;
    engine::Vec2 spacing{0, 0};
    int letterFontSize = 0;
    engine::Color letterColour{0, 0, 0, 0};
    engine::Vec2 letterOffsetInCell{0, 0};
    bool rightToLeft = false;  // the board's language is written right to left
    float highlightExtraSize = 0;
    float highlightAlpha = 0;
    std::vector<engine::Color> highlightColours;  // a found word's bar takes one at random

    void Initialize();
    void Setup(const Board& board);
    void HighlightWord(Position start, Position end, bool useSelectedColour);
    void Clear();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // Drops the selection in progress without judging it (the keyboard's Escape).
    void CancelSelection();
    // A selection that spells no word: it flashes in the wrong colour, the letter where it
    // ended showing the wrong answer's outline and cross, for the feedback's hold.
    void FlashWrongSelection(CharacterGridItem* start, CharacterGridItem* end);

    // What the bot and the tests look at.
    CharacterGridItem* CellAt(int row, int col) const;
    int rows() const { return static_cast<int>(characterItems_.size()); }
    int columns() const { return characterItems_.empty() ? 0 : static_cast<int>(characterItems_.front().size()); }
    CharacterGridItem* GetCharacterItemAtPosition(engine::Vec2 screenPoint) const;
    bool isSelecting() const { return isSelecting_; }
    engine::Image* selectingHighlight() const { return selectingHighlight_; }
    const std::vector<engine::Image*>& highlights() const { return highlights_; }
    float currentScale() const { return currentScale_; }
    float currentCellSize() const { return currentCellSize_; }
    CharacterGridItem* startCharacter() const { return startCharacter_; }
    CharacterGridItem* lastEndCharacter() const { return lastEndCharacter_; }

protected:
    void Update() override;

private:
    engine::Sequence Fade(engine::Ref<engine::GameObject> shown, float seconds, bool destroy);
    void UpdateSelectingHighlight(engine::Vec2 screenPoint);
    void PositionHighlight(engine::Image* bar, CharacterGridItem* start, CharacterGridItem* end);
    float SetupGridContainer(int rows, int columns);
    engine::GameObject* CreateCharacterGridItem(engine::GameObject* parent);
    engine::Image* CreateNewHighlight();
    void AssignHighlightColour(engine::Image* bar);
    engine::Text* CreateFloatingText(const Word& text, engine::Color colour, engine::Vec2 position);
    engine::Vec2 CellPosition(const CharacterGridItem* cell) const;
    engine::Vec2 CellPosition(const CharacterGridItem* cell, int columnCount) const;
    bool BoardActive() const;

    const Board* currentBoard_ = nullptr;
    engine::GameObject* gridContainer_ = nullptr;
    engine::CanvasGroup* gridGroup_ = nullptr;
    engine::GameObject* gridOverlayContainer_ = nullptr;
    engine::ObjectPool characterPool_;
    std::vector<std::vector<CharacterGridItem*>> characterItems_;
    std::vector<engine::Image*> highlights_;
    float currentScale_ = 0;
    float currentCellSize_ = 0;
    float originX_ = 0, originY_ = 0;  // the first cell's centre in the board area
    float gridStepX_ = 0, gridStepY_ = 0;  // from one cell's centre to the next
    engine::Image* selectingHighlight_ = nullptr;
    bool isSelecting_ = false;
    CharacterGridItem* startCharacter_ = nullptr;
    CharacterGridItem* lastEndCharacter_ = nullptr;
    // The bar pictures by proportion; they go with the grid (and their textures with them).
    std::map<int, std::shared_ptr<engine::Sprite>> barSprites_;
    float fadeElapsed_ = -1;  // the letters' fade-in, wall-clock seconds; < 0 when done
};

}  // namespace game::wordsearch
