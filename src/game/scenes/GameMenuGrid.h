#pragma once
// The practice menu's game cards, on the grid GameGridLayout gives for the screen's frame
// as it is and laid out again when the window changes shape (on a phone, rows of a badge
// and a name in two columns); with more games than one page holds,
// the page buttons below them. A card is drawn at the grid's scale (its badge, icon and
// name sized for it, so that the name is set at its size rather than magnified). The
// cards stay children of the menu ("gamesLayer/btnGame5") on whatever page they are.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/scenes/GameGridLayout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class GameMenuGrid : public engine::Component {
public:
    static constexpr engine::Vec2 kCardSize{144, 180};
    static constexpr engine::Vec2 kGap{16, 20};
    // On a phone: rows this tall, this far apart.
    static constexpr float kRowHeight = 70;
    static constexpr engine::Vec2 kRowGap{12, 6};
    // On a phone, the height of a row's tag ("new for you") at its end.
    static constexpr float kRowTagHeight = 30;
    // On a phone, the bands above the cards (the adaptive switch under the title) and
    // below them (the suggestion line) that the cards keep free.
    static constexpr float kPortraitTop = 192, kPortraitBottom = 78;

    engine::GameObject* pager = nullptr;
    engine::Button* previousButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Text* pageLabel = nullptr;

    // Where the cards may go in a frame of this size: below the title and the top bar.
    static engine::Rect CardArea(engine::Vec2 canvas);

    // Adds the card of game `index` (named "btnGame<index>") after the others; onPress
    // empty: shown and named, but not playable in this build.
    engine::GameObject* AddCard(int index, std::function<void()> onPress);
    // The page buttons; made once, after the cards.
    void AddPager();
    // Lays the cards out for the canvas now, staying on the page shown (or its last).
    void Arrange();
    void ShowPage(int page);
    // On a phone, places tag (a child of the card; nullptr: none) this wide at the row's
    // end and gives the name the rest, so that tagged names that need it make the rows one
    // column; a name too long for even that has the whole row's width under the tag.
    void SetTag(int index, engine::GameObject* tag, float width);
    int Page() const { return page_; }
    const GameGridLayout& Layout() const { return layout_; }

protected:
    void Update() override;

private:
    struct CardParts {
        engine::GameObject* card = nullptr;
        engine::RawImage* face = nullptr;
        engine::Image* badge = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        engine::Text* soon = nullptr;
        engine::GameObject* tag = nullptr;
        float tagWidth = 0;
    };
    static void Place(const CardParts& parts, const engine::Rect& rect, float scale);
    static void PlaceRow(const CardParts& parts, const engine::Rect& rect, bool alone);

    std::vector<CardParts> cards_;
    GameGridLayout layout_;
    engine::Vec2 arrangedFor_{0, 0};
    int page_ = 0;
};

}  // namespace game
