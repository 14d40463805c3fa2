#pragma once
// What the practice menu adds to its game cards, in one piece apart from the grid: a star
// on the card of the game that trains the weakest skill and the line that says why
// ("Suggested: Memory — memory is your lowest skill"), "new for you" on the cards of games
// not played for two weeks, and the adaptive practice switch. It reads the history each
// time the menu shows, and sizes its marks to the cards as the grid scales them.
#include <map>

#include "engine/core/Component.h"
#include "game/scores/PracticeAdvice.h"

namespace engine {
class Image;
class ScreenFrame;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class GameMenuGrid;

class PracticeSuggestions : public engine::Component {
public:
    GameMenuGrid* grid = nullptr;
    engine::Text* suggestionLabel = nullptr;
    engine::Toggle* adaptiveToggle = nullptr;
    engine::Text* adaptiveLabel = nullptr;

    // Reads the history and marks the cards.
    void Refresh();
    void Refresh(const PracticeAdvice& advice);
    const PracticeAdvice& Advice() const { return advice_; }
    // The mark objects of a card, made on first use: "suggested" (the star) and "newForYou".
    engine::GameObject* SuggestedMark(int game);
    engine::GameObject* NewMark(int game);
    // Places the line and the switch for the menu's frame: beside the title and under
    // the cards in landscape; on a phone the switch in a row of its own under the title.
    void Arrange(const engine::ScreenFrame& frame);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Marks {
        engine::GameObject* card = nullptr;
        engine::GameObject* suggested = nullptr;
        engine::GameObject* fresh = nullptr;
        engine::Text* freshLabel = nullptr;
        engine::Vec2 placedAt{0, 0};
        float tagWidth = 0;  // on a phone
    };
    Marks& MarksOf(int game);
    void Place(Marks& marks);
    void TellGrid(int game, const Marks& marks);

    PracticeAdvice advice_;
    std::map<int, Marks> marks_;
    bool portrait_ = false;
};

// Adds the marks, the line and the switch to the practice menu whose cards grid lays out.
PracticeSuggestions* BuildPracticeSuggestions(engine::GameObject* menu, GameMenuGrid* grid);

}  // namespace game
