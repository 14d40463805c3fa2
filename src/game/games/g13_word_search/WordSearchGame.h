#pragma once
// The word search: one board per game. When it first becomes active it checks every
// category's words, chooses words for the first category, has the board generated on a
// worker thread, shows it through the grid and the list, and runs the clock. The player
// finds words by dragging; each found word adds time, the last one credits the points
// (bar fill + 0.5) and hands control back to the mode at once, as does the clock reaching
// 0 (without points). There are no wrong answers: a drag that spells nothing new is
// ignored, so in survival only the clock can end the run.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace engine {
class Text;
}

namespace game::wordsearch {

class CharacterGrid;
class WordList;

class WordSearchGame : public MiniGame {
public:
    // --- template and scene content ---
    CharacterGrid* characterGrid = nullptr;
    WordList* wordList = nullptr;
    engine::GameObject* clockBar = nullptr;
    // Over the words: the category's name, and "Find: 7 words" counting the words still to
    // find in the language's plural.
    engine::Text* categoryLabel = nullptr;
    engine::Text* findLabel = nullptr;
    Word fillerAlphabet = u"abcdefghijklmnopqrstuvwxyz";
    std::vector<ModeInfo> modeInfos;
    std::vector<DifficultyInfo> difficultyInfos;
    std::vector<CategoryInfo> categoryInfos;
    std::vector<Word> filterWords;
    int minWordLength = 3;  // in cells: 2 where a cell is a syllable or a word in itself
    std::map<std::string, std::vector<Word>> allCategoryWords;

    std::vector<std::function<void()>> onBoardStateChanged;
    std::vector<std::function<void()>> onWordFound;

    // --- state ---
    std::optional<ModeInfo> activeMode;
    std::optional<DifficultyInfo> activeDifficulty;
    std::optional<CategoryInfo> activeCategory;
    std::optional<Board> activeBoard;
    BoardState boardState = BoardState::None;
    int nextWordIndex = 0;
    std::set<Word> foundWords;

    int TimeLeftInSeconds() const;
    bool IsTimedMode() const { return activeMode && activeMode->isTimed; }
    bool IsSequentialMode() const { return activeMode && activeMode->isSequential; }

    WordSearchGame();

    void StartCategory(int categoryIndex);
    // Puts the category's name and the count of words left over the list.
    void ShowWordsToFind();
    void StartCategory(const CategoryInfo& categoryInfo);
    // The word the cells from start to end spell, forwards or backwards, when it is one
    // still to be found (it is recorded as found); empty otherwise.
    Word OnWordSelected(Position start, Position end);
    void CreateBoard(const CategoryInfo& categoryInfo);
    void OnBoardCreated(std::optional<Board> board);
    void SetActiveBoard(Board board);
    void SetBoardState(BoardState state);
    void SetWordFound(const Word& word);

    static int CompareByLength(const Word& x, const Word& y);
    static int CompareAlphabetically(const Word& x, const Word& y);

    void FinishGame() override;
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    bool AcceptsInput() const override { return boardState == BoardState::BoardActive; }
    std::vector<const char*> MissingParts() const override;

protected:
    // A timed board's clock, kept in timeLeft: it starts when the board shows and gains
    // time with every word found.
    void Update() override;
    float TimeForDifficulty(int difficulty) const override;
    void BuildBoard() override {}
    engine::GameObject* AnswerObject(int) override { return nullptr; }
    void OnFirstActivation() override;
    // One board and no repetitions: PlayRepetition has nothing to do.
    engine::Sequence PlayRepetition(float) override { co_return; }

private:
    // The set-up of a new game: the records it plays, the grid and list, the words.
    void SetUpNewGame();
    void Raise(const std::vector<std::function<void()>>& event);
};

}  // namespace game::wordsearch
