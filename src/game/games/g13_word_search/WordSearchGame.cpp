/*
 * Runs a word search round from its settings to its end. The first activation picks mode,
 * difficulty and category, and StartCategory clears the old round and asks for a board, which
 * arrives through a callback, is sorted and is then shown. From there Update runs the clock and
 * OnWordSelected takes the player's selections, until the last word is found or the time is up.
 * boardState ties these together: both act only while it is BoardActive, so each ending changes
 * the state before it does anything else.
 */
#include "game/games/g13_word_search/WordSearchGame.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CategoryWords.h"
#include "game/games/g13_word_search/CharacterGrid.h"
#include "game/games/g13_word_search/SelectionRule.h"
#include "game/games/g13_word_search/WordList.h"

namespace game::wordsearch {

WordSearchGame::WordSearchGame() {
    // Nothing the player does is wrong, so nothing costs time or ends a survival run.
    rules.penalty = {0, 0, 0};
    rules.wrongEndsSurvival = false;
    totalRepetitions = 1;
}

// Difficulties 1 and 2 use records 0 and 1, and any other value uses record 2. A missing record
// falls back to the first, and no records give 0. SetUpNewGame maps the difficulty in the same
// way, so the two must change together.
float WordSearchGame::TimeForDifficulty(int difficulty) const {
    const int index = (difficulty == 1 || difficulty == 2) ? difficulty - 1 : 2;
    if (index < static_cast<int>(difficultyInfos.size())) return difficultyInfos[index].timedModeStartTime;
    return difficultyInfos.empty() ? 0 : difficultyInfos.front().timedModeStartTime;
}

// Rounded up, so 0.2 seconds left still reads 1 and 0 appears only once the time is up.
int WordSearchGame::TimeLeftInSeconds() const { return static_cast<int>(std::ceil(timeLeft)); }

void WordSearchGame::SetUpNewGame() {
    audioSource = GetComponent<engine::AudioSource>();
    allCategoryWords.clear();
    foundWords.clear();
    const int d = GameHelper::difficulty;
    const int index = (d == 1 || d == 2) ? d - 1 : 2;
    if (index < static_cast<int>(difficultyInfos.size())) activeDifficulty = difficultyInfos[index];
    // Entry 1 is preferred; entry 0 serves only when no mode has been chosen by the test below.
    if (modeInfos.size() > 1) activeMode = modeInfos[1];
    if (!categoryInfos.empty()) activeCategory = categoryInfos[0];
    if (!activeMode) {
        if (!modeInfos.empty()) activeMode = modeInfos[0];
        else engine::Log::Error("[WordSearchController] There are no Mode Infos set in the inspector.");
    }
    if (!activeDifficulty) {
        if (!difficultyInfos.empty()) activeDifficulty = difficultyInfos[0];
        else engine::Log::Error("[WordSearchController] There are no Difficulty Infos set in the inspector.");
    }
    if (characterGrid) characterGrid->Initialize();
    if (wordList) wordList->Initialize();
    allCategoryWords = CategoryWords::Load(categoryInfos, difficultyInfos, filterWords, minWordLength);
}

void WordSearchGame::OnFirstActivation() {
    // The template wires the controller after adding it, so the set-up of a new game
    // runs here, just before its first frame.
    SetUpNewGame();
    totalRepetitions = 1;
    currentRepetition = 1;  // the practice marks: entry 0
    GameHelper::practiceRounds = 1;
    if (!categoryInfos.empty()) StartCategory(0);
}

void WordSearchGame::StartCategory(int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(categoryInfos.size())) return;
    StartCategory(categoryInfos[categoryIndex]);
}

// Both checks come before anything is cleared, so a start that is refused leaves the current round
// as it was.
void WordSearchGame::StartCategory(const CategoryInfo& categoryInfo) {
    if (!activeDifficulty) {
        engine::Log::Error("[WordSearchController] Cannot start a category because there is no selected difficult.");
        return;
    }
    if (!activeMode) {
        engine::Log::Error("[WordSearchController] Cannot start a category because there is no selected mode.");
        return;
    }
    foundWords.clear();
    if (characterGrid) characterGrid->Clear();
    if (wordList) wordList->Clear();
    activeCategory = categoryInfo;
    // With no board, OnWordSelected refuses selections until the new one arrives.
    activeBoard.reset();
    nextWordIndex = 0;
    if (activeMode->isTimed) timeLeft = activeDifficulty->timedModeStartTime;
    CreateBoard(*activeCategory);
}

void WordSearchGame::CreateBoard(const CategoryInfo& categoryInfo) {
    BoardConfig config;
    config.rowCount = activeDifficulty->boardRowCount;
    config.columnCount = activeDifficulty->boardColumnCount;
    config.words = CategoryWords::ChooseWords(allCategoryWords[categoryInfo.categoryName], activeDifficulty->maxWordLength,
                                              activeDifficulty->maxWords, [](int n) { return engine::Random::Range(0, n); });
    config.filterWords = filterWords;
    config.fillerAlphabet = fillerAlphabet;
    // Set before the request: if the callback ran before CreateBoard returned, setting it
    // afterwards would overwrite BoardActive and leave the round stuck.
    SetBoardState(BoardState::Generating);
    engine::Ref<WordSearchGame> self(this);
    BoardCreator::CreateBoard(std::move(config), [self](std::optional<Board> board) {
        // A game left while its board was made takes no board.
        if (WordSearchGame* controller = self.Get()) controller->OnBoardCreated(std::move(board));
    });
}

// Receives the finished board, or nothing when none could be made; the state then goes to None, in
// which neither the clock nor selections run.
void WordSearchGame::OnBoardCreated(std::optional<Board> board) {
    if (!board) {
        engine::Log::Error("[WordSearchController] Failed to create board.");
        SetBoardState(BoardState::None);
        return;
    }
    std::vector<Word>& words = board->usedWords;
    // The order fixed here is the order of the word list and, in sequential mode, the order in
    // which words must be found. Placements are matched by word and not by index, so they need no
    // sorting.
    switch (activeMode->sortType) {
        case SortType::Length:
            std::stable_sort(words.begin(), words.end(),
                             [](const Word& x, const Word& y) { return CompareByLength(x, y) < 0; });
            break;
        case SortType::Random:
            GameHelper::Shuffle(words);
            break;
        default:
            std::stable_sort(words.begin(), words.end(),
                             [](const Word& x, const Word& y) { return CompareAlphabetically(x, y) < 0; });
            break;
    }
    SetActiveBoard(std::move(*board));
}

void WordSearchGame::SetActiveBoard(Board board) {
    activeBoard = std::move(board);
    if (characterGrid) characterGrid->Setup(*activeBoard);
    if (wordList) wordList->Setup(*activeBoard);
    ShowWordsToFind();
    // Comes last, so that handlers of the state change find the grid, the list and the labels
    // already filled.
    SetBoardState(BoardState::BoardActive);
}

void WordSearchGame::ShowWordsToFind() {
    if (categoryLabel && activeCategory) {
        categoryLabel->SetText(LocalizationText::GetText(std::string("ws_category_").append(activeCategory->categoryName)));
    }
    if (findLabel && activeBoard) {
        // Signed, so that the difference can go below zero and be held at 0 instead of wrapping
        // round: 7 words with 3 found leave 4.
        const long long left = static_cast<long long>(activeBoard->usedWords.size()) - static_cast<long long>(foundWords.size());
        findLabel->SetText(LocalizationText::PluralText("ws_find", std::max(0LL, left)));
    }
}

void WordSearchGame::SetBoardState(BoardState state) {
    boardState = state;
    // Both fields are set before the handlers run, so a handler that reads either sees the new
    // state.
    stopped = state != BoardState::BoardActive;
    Raise(onBoardStateChanged);
}

void WordSearchGame::Raise(const std::vector<std::function<void()>>& event) {
    // A handler may add or remove handlers; running over a copy keeps the loop's iterators valid.
    const std::vector<std::function<void()>> handlers = event;
    for (const auto& handler : handlers) handler();
}

int WordSearchGame::CompareByLength(const Word& x, const Word& y) { return CellCount(x) - CellCount(y); }

// Compares UTF-16 code units, not a language's own alphabet. CAT against CAR gives 84 - 82 = 2, so
// CAR comes first; when one word begins the other, the shorter comes first.
int WordSearchGame::CompareAlphabetically(const Word& x, const Word& y) {
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return static_cast<int>(x[i]) - static_cast<int>(y[i]);
    }
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

void WordSearchGame::Update() {
    if (!IsTimedMode() || boardState != BoardState::BoardActive) return;
    timeLeft -= engine::Time::deltaTime;
    // The fraction left and its change per second: with a start of 90, 45 seconds left give 0.5
    // and -1/90. Found words add time, so the fraction can pass 1.
    if (progressBar) progressBar->SetFillAmount(timeLeft / activeDifficulty->timedModeStartTime, -1.0f / activeDifficulty->timedModeStartTime);
    if (timeLeft <= 0) {
        // Closes the board to selections before the sound and the ending.
        SetBoardState(BoardState::TimesUp);
        PlayOnce(timeOutSound);
        if (GameHelper::survival) EndSurvivalRun();
        else FinishGame();
    } else if (engine::Time::timeScale > 0) {
        // The clock's next second (it shows whole seconds, rounded up), or the end.
        const float toNextSecond = timeLeft - (std::ceil(timeLeft) - 1);
        // Game seconds become real ones: 12.3 left is 0.3 from the next second, or 0.15 at a time
        // scale of 2. A paused clock doesn't move, so it asks for no wake-up.
        engine::WakeUp::In(std::min(toNextSecond, timeLeft) / engine::Time::timeScale);
    }
}

// Returns the word just found, spelled as in usedWords, or an empty word when the selection finds
// nothing new. The letters are tried both ways, so a word may be dragged from either end.
Word WordSearchGame::OnWordSelected(Position start, Position end) {
    if (!activeBoard || boardState != BoardState::BoardActive) return {};
    std::vector<Cell> cells = ReadSelection(*activeBoard, start, end);
    const Word forward = JoinCells(cells);
    // Cells are reversed, not code units, so a cell of several units stays whole.
    std::reverse(cells.begin(), cells.end());
    const Word backward = JoinCells(cells);
    if (foundWords.contains(forward) || foundWords.contains(backward)) return {};
    const std::vector<Word>& words = activeBoard->usedWords;
    if (IsSequentialMode()) {
        if (nextWordIndex >= static_cast<int>(words.size())) return {};
        // A copy, because SetWordFound runs handlers and may finish the game; a reference into the
        // board would dangle if the board were replaced meanwhile.
        const Word target = words[nextWordIndex];
        if (forward != target && backward != target) return {};
        SetWordFound(target);
        nextWordIndex += 1;
        return target;
    }
    for (const Word& w : words) {
        if (forward == w || backward == w) {
            const Word found = w;
            SetWordFound(found);
            return found;
        }
    }
    return {};
}

// The word is recorded before the label is refreshed, as the label counts foundWords, and the time
// bonus is added before the handlers run, so they see the new time.
void WordSearchGame::SetWordFound(const Word& word) {
    PlayOnce(rightSound);
    foundWords.insert(word);
    if (wordList) wordList->SetWordFound(word);
    ShowWordsToFind();
    if (IsTimedMode()) timeLeft += activeDifficulty->timedModeFoundBonus;
    Raise(onWordFound);
    // Comparing sizes works because a found word counts once; it relies on usedWords holding no
    // word twice.
    if (foundWords.size() == activeBoard->usedWords.size()) {
        // Stops the clock, so timeLeft stays as it is while the points are added.
        SetBoardState(BoardState::Completed);
        AddPoints();
        FinishGame();
    }
}

void WordSearchGame::FinishGame() {
    // The round count is put back to 1 before the base class ends the game, whatever changed it
    // since the first activation.
    if (!GameHelper::survival && GameHelper::practice) GameHelper::practiceRounds = 1;
    MiniGame::FinishGame();
}

// Offers one move, the first and last cell of a word still to be found, or none when no such move
// exists.
std::vector<MiniGame::BotMove> WordSearchGame::AutoplayMoves(bool correct) {
    // Nothing the player does counts as wrong, so there is no wrong move to offer.
    if (!correct || !AcceptsInput() || !activeBoard || !characterGrid) return {};
    const std::vector<Word>& words = activeBoard->usedWords;
    const Word* next = nullptr;
    if (IsSequentialMode()) {
        // Another word would be refused in sequential mode, so only the one due is offered.
        if (nextWordIndex < static_cast<int>(words.size())) next = &words[nextWordIndex];
    } else {
        for (const Word& w : words) {
            if (!foundWords.contains(w)) {
                next = &w;
                break;
            }
        }
    }
    if (!next) return {};
    for (const WordPlacement& p : activeBoard->wordPlacements) {
        if (p.word != *next) continue;
        // Steps, not cells: a word of 5 cells starting at (2, 3) and running down ends at row 2 +
        // 4 = 6.
        const int n = CellCount(p.word) - 1;
        CharacterGridItem* first = characterGrid->CellAt(p.startingPosition.row, p.startingPosition.col);
        CharacterGridItem* last = characterGrid->CellAt(p.startingPosition.row + n * p.verticalDirection,
                                                        p.startingPosition.col + n * p.horizontalDirection);
        if (!first || !last) return {};
        return {{first->gameObject(), last->gameObject()}};
    }
    return {};
}

// Names the parts that aren't wired. The two labels aren't listed, since ShowWordsToFind works
// without them.
std::vector<const char*> WordSearchGame::MissingParts() const {
    // No loading cover and no wrong-answer sound: the board shows itself while it is
    // made, and nothing is wrong.
    std::vector<const char*> missing;
    if (!progressBar) missing.push_back("progress_bar");
    if (!rightSound) missing.push_back("rightSound");
    if (!timeOutSound) missing.push_back("timeOutSound");
    if (!GetComponent<engine::AudioSource>()) missing.push_back("audio source");
    if (!characterGrid) missing.push_back("characterGrid");
    if (!wordList) missing.push_back("wordList");
    if (!clockBar) missing.push_back("topBar");
    // SetUpNewGame plays mode entry 1 and can pick difficulty entry 2, hence at least two and
    // three records.
    if (modeInfos.size() < 2) missing.push_back("modeInfos");
    if (difficultyInfos.size() < 3) missing.push_back("difficultyInfos");
    if (categoryInfos.empty()) missing.push_back("categoryInfos");
    return missing;
}

}  // namespace game::wordsearch
