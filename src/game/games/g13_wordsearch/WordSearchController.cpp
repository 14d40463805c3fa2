/*
 * Runs a word search from set-up to finish. The first activation selects the records and starts
 * category 0; the board is then requested and arrives through a callback, which sorts its words,
 * fills the grid and the list and makes the board active. From then on Update counts the time
 * down, and OnWordSelected judges each selection and passes finds to SetWordFound. The game ends
 * when the last word is found or the time is used up. ActiveBoardState ties these together: the
 * clock runs and selections count only while it is BoardActive.
 */
#include "game/games/g13_wordsearch/WordSearchController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g13_wordsearch/BoardCreator.h"
#include "game/games/g13_wordsearch/CategoryWords.h"
#include "game/games/g13_wordsearch/CharacterGrid.h"
#include "game/games/g13_wordsearch/SelectionRule.h"
#include "game/games/g13_wordsearch/SingletonComponent.h"
#include "game/games/g13_wordsearch/WordList.h"

namespace game::wordsearch {

WordSearchController* WordSearchController::Instance() { return SingletonComponent<WordSearchController>::Instance(); }

WordSearchController::WordSearchController() {
    // Nothing the player does is wrong, so nothing costs time or ends a survival run.
    rules.penalty = {0, 0, 0};
    rules.wrongEndsSurvival = false;
    TOTAL_REPETITIONS = 1;
}

void WordSearchController::Awake() { SingletonComponent<WordSearchController>::SetInstance(this); }

float WordSearchController::TimeForDifficulty(int dificultad) const {
    // Values 1 and 2 pick entries 0 and 1, and any other value picks entry 2. A list too short for
    // that falls back to its first entry, and an empty list gives 0.
    const int index = (dificultad == 1 || dificultad == 2) ? dificultad - 1 : 2;
    if (index < static_cast<int>(difficultyInfos.size())) return difficultyInfos[index].timedModeStartTime;
    return difficultyInfos.empty() ? 0 : difficultyInfos.front().timedModeStartTime;
}

// Rounding up keeps the clock at 1 until the time is really gone: 0.2 seconds left still reads 1.
int WordSearchController::TimeLeftInSeconds() const { return static_cast<int>(std::ceil(TimeLeft)); }

void WordSearchController::Create() {
    // A claim refused in Awake, because another controller was still held, gets a second try here;
    // for the one already held it changes nothing.
    SingletonComponent<WordSearchController>::SetInstance(this);
    audioSrc = GetComponent<engine::AudioSource>();
    allCategoryWords.clear();
    FoundWords.clear();
    const int d = GameHelper::DIFICULTAD;
    const int index = (d == 1 || d == 2) ? d - 1 : 2;
    // The Selected records are what the next StartCategory will play, and the Active ones are what
    // is being played; StartCategory copies the first to the second.
    if (index < static_cast<int>(difficultyInfos.size())) SelectedDifficulty = ActiveDifficulty = difficultyInfos[index];
    if (modeInfos.size() > 1) SelectedMode = ActiveMode = modeInfos[1];
    if (!categoryInfos.empty()) ActiveCategory = categoryInfos[0];
    // Reached with fewer than two modes: a single mode is played whatever it is, and with none
    // StartCategory will refuse to start.
    if (!SelectedMode) {
        if (!modeInfos.empty()) SelectedMode = ActiveMode = modeInfos[0];
        else engine::Log::Error("[WordSearchController] There are no Mode Infos set in the inspector.");
    }
    if (!SelectedDifficulty) {
        if (!difficultyInfos.empty()) SelectedDifficulty = ActiveDifficulty = difficultyInfos[0];
        else engine::Log::Error("[WordSearchController] There are no Difficulty Infos set in the inspector.");
    }
    if (characterGrid) characterGrid->Initialize();
    if (wordList) wordList->Initialize();
    allCategoryWords = CategoryWords::Load(categoryInfos, difficultyInfos, filterWords);
}

void WordSearchController::OnFirstActivation() {
    // The template wires the controller after adding it, so the set-up of a new game
    // runs here, just before its first frame.
    Create();
    TOTAL_REPETITIONS = 1;
    ACTUAL_REPETITION = 1;  // the practice marks: entry 0
    GameHelper::PRACTICE_NUM_GAMES = 1;
    if (!categoryInfos.empty()) {
        if (WordSearchController* held = Instance()) held->StartCategory(0);
    }
}

void WordSearchController::StartCategory(int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(categoryInfos.size())) return;
    StartCategory(categoryInfos[categoryIndex]);
}

void WordSearchController::StartCategory(const CategoryInfo& categoryInfo) {
    // Both selections are checked before anything is cleared, so a refused start leaves the
    // current board and its finds as they were.
    if (!SelectedDifficulty) {
        engine::Log::Error("[WordSearchController] Cannot start a category because there is no selected difficult.");
        return;
    }
    if (!SelectedMode) {
        engine::Log::Error("[WordSearchController] Cannot start a category because there is no selected mode.");
        return;
    }
    FoundWords.clear();
    if (characterGrid) characterGrid->Clear();
    if (wordList) wordList->Clear();
    ActiveMode = SelectedMode;
    ActiveDifficulty = SelectedDifficulty;
    ActiveCategory = categoryInfo;
    // With the old board gone, no selection can be read from it while the new one is being made.
    ActiveBoard.reset();
    ActiveSeqIndex = 0;
    // Both clock fields start together; an untimed mode leaves them untouched.
    if (ActiveMode->isTimed) timeLeft = TimeLeft = ActiveDifficulty->timedModeStartTime;
    CreateBoard(*ActiveCategory);
}

void WordSearchController::SetSelectedMode(int modeIndex) {
    if (modeIndex >= 0 && modeIndex < static_cast<int>(modeInfos.size())) SelectedMode = modeInfos[modeIndex];
}

void WordSearchController::SetSelectedDifficulty(int difficultyIndex) {
    if (difficultyIndex >= 0 && difficultyIndex < static_cast<int>(difficultyInfos.size())) {
        SelectedDifficulty = difficultyInfos[difficultyIndex];
    }
}

void WordSearchController::CreateBoard(const CategoryInfo& categoryInfo) {
    BoardConfig config;
    config.rowSize = ActiveDifficulty->boardRowSize;
    config.columnSize = ActiveDifficulty->boardColumnSize;
    config.words = CategoryWords::ChooseWords(allCategoryWords[categoryInfo.categoryName], ActiveDifficulty->maxWordLength,
                                              ActiveDifficulty->maxWords, [](int n) { return engine::Random::Range(0, n); });
    config.filterWords = filterWords;
    config.randomCharacters = randomCharacters;
    // Set before the request, since a callback that ran at once would otherwise have its
    // BoardActive overwritten by Generating.
    SetActiveBoardState(BoardState::Generating);
    engine::Ref<WordSearchController> self(this);
    BoardCreator::CreateBoard(std::move(config), [self](std::optional<Board> board) {
        // A game left while its board was made takes no board.
        if (WordSearchController* controller = self.Get()) controller->OnBoardCreated(std::move(board));
    });
}

void WordSearchController::OnBoardCreated(std::optional<Board> board) {
    if (!board) {
        engine::Log::Error("[WordSearchController] Failed to create board.");
        // In this state the clock stands still and OnWordSelected returns an empty word.
        SetActiveBoardState(BoardState::None);
        return;
    }
    std::vector<Word>& words = board->usedWords;
    // Sorted before the board is handed on, because the list shows the words in this order and
    // sequential mode asks for them in it.
    switch (ActiveMode->sortType) {
        case SortType::Length:
            std::stable_sort(words.begin(), words.end(),
                             [](const Word& x, const Word& y) { return SortWordsByLength(x, y) < 0; });
            break;
        case SortType::Random:
            GameHelper::RandomizeArray(words);
            break;
        default:
            std::stable_sort(words.begin(), words.end(),
                             [](const Word& x, const Word& y) { return SortWordsAlphabetically(x, y) < 0; });
            break;
    }
    SetActiveBoard(std::move(*board));
}

void WordSearchController::SetActiveBoard(Board board) {
    ActiveBoard = std::move(board);
    if (characterGrid) characterGrid->Setup(*ActiveBoard);
    if (wordList) wordList->Setup(*ActiveBoard);
    // Comes last, so that handlers of the state change find the board, the grid and the list
    // already filled.
    SetActiveBoardState(BoardState::BoardActive);
}

void WordSearchController::SetActiveBoardState(BoardState state) {
    ActiveBoardState = state;
    // Derived from the state on each change, so play is stopped in every state but BoardActive.
    STOP_GAME = state != BoardState::BoardActive;
    Raise(OnBoardStateChanged);
}

void WordSearchController::Raise(const std::vector<std::function<void()>>& event) {
    // The loop runs over a copy, so a handler that adds another handler to the event cannot
    // invalidate it; the new one is first called at the next raise.
    const std::vector<std::function<void()>> handlers = event;
    for (const auto& handler : handlers) handler();
}

int WordSearchController::SortWordsByLength(const Word& x, const Word& y) {
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

// Orders by the numeric value of the characters, not by the rules of a language. If one word
// begins the other, the shorter comes first: "CAT" before "CATS".
int WordSearchController::SortWordsAlphabetically(const Word& x, const Word& y) {
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return static_cast<int>(x[i]) - static_cast<int>(y[i]);
    }
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

void WordSearchController::Update() {
    // Time spent making the board is not taken from the player.
    if (!IsTimedMode() || ActiveBoardState != BoardState::BoardActive) return;
    TimeLeft -= engine::Time::deltaTime;
    timeLeft = TimeLeft;  // the shared countdown field reads the same clock
    // The bar is a fraction of the starting time: 45 seconds left of 90 gives 0.5.
    if (progress_bar) progress_bar->SetFillAmount(TimeLeft / ActiveDifficulty->timedModeStartTime);
    if (TimeLeft <= 0) {
        // Leaving BoardActive first makes the next Update return at its top, so the sound and the
        // finish happen once.
        SetActiveBoardState(BoardState::TimesUp);
        PlayOnce(soundNoComplete);
        if (GameHelper::SURVIVOR) FinishSurvivor();
        else FinishGame();
    }
}

// Returns the word as the board lists it, whichever way it was selected, or an empty word when the
// selection finds nothing.
Word WordSearchController::OnWordSelected(Position start, Position end) {
    if (!ActiveBoard || ActiveBoardState != BoardState::BoardActive) return {};
    const Word forward = ReadSelection(*ActiveBoard, start, end);
    // A word may be selected from its last letter to its first: reading "TAC" finds "CAT".
    const Word backward(forward.rbegin(), forward.rend());
    if (FoundWords.contains(forward) || FoundWords.contains(backward)) return {};
    const std::vector<Word>& words = ActiveBoard->usedWords;
    if (IsSequentialMode()) {
        if (ActiveSeqIndex >= static_cast<int>(words.size())) return {};
        // Copied because SetWordFound raises events, and a handler that replaced the board would
        // leave a reference into the old word list dangling.
        const Word target = words[ActiveSeqIndex];
        // Another word of the board selected before its turn is ignored and can still be found
        // later.
        if (forward != target && backward != target) return {};
        SetWordFound(target);
        ActiveSeqIndex += 1;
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

void WordSearchController::SetWordFound(const Word& word) {
    PlayOnce(soundAcierto);
    // Recorded before the event is raised, so that handlers already see the word as found.
    FoundWords.insert(word);
    if (wordList) wordList->SetWordFound(word, false);
    // The bonus goes to TimeLeft and the sum is copied to the shared field: 30 seconds left with a
    // bonus of 5 makes both 35. The last word earns it too, ahead of AddPoints.
    if (IsTimedMode()) timeLeft = TimeLeft += ActiveDifficulty->timedModeFoundBouns;
    Raise(OnWordFound);
    // Comparing counts is enough because OnWordSelected passes in only words of the board that are
    // not yet found. It relies on usedWords holding no word twice, since FoundWords keeps one of
    // each.
    if (FoundWords.size() == ActiveBoard->usedWords.size()) {
        // The clock stops here, before the points are given and the game finishes.
        SetActiveBoardState(BoardState::Completed);
        AddPoints();
        FinishGame();
    }
}

void WordSearchController::FinishGame() {
    if (!GameHelper::SURVIVOR && GameHelper::PRACTICE) GameHelper::PRACTICE_NUM_GAMES = 1;
    MiniGame::FinishGame();
}

// Offers one move, the first and last cell of the next word to find, or nothing when input is
// closed or no word is left.
std::vector<MiniGame::BotMove> WordSearchController::AutoplayMoves(bool correct) {
    // Nothing the player does counts as wrong, so there is no wrong move to offer.
    if (!correct || !AcceptsInput() || !ActiveBoard || !characterGrid) return {};
    const std::vector<Word>& words = ActiveBoard->usedWords;
    const Word* next = nullptr;
    if (IsSequentialMode()) {
        if (ActiveSeqIndex < static_cast<int>(words.size())) next = &words[ActiveSeqIndex];
    } else {
        for (const Word& w : words) {
            // The first unfound word in list order is taken, so repeated calls work down the list
            // as words are found.
            if (!FoundWords.contains(w)) {
                next = &w;
                break;
            }
        }
    }
    if (!next) return {};
    for (const WordPlacement& p : ActiveBoard->wordPlacements) {
        if (p.word != *next) continue;
        // Steps from the first letter to the last, one fewer than the letters: a 5-letter word
        // from row 2, column 3 going straight down ends at row 2 + 4 = 6, column 3.
        const int n = static_cast<int>(p.word.size()) - 1;
        CharacterGridItem* first = characterGrid->CellAt(p.startingPosition.row, p.startingPosition.col);
        CharacterGridItem* last = characterGrid->CellAt(p.startingPosition.row + n * p.verticalDirection,
                                                        p.startingPosition.col + n * p.horizontalDirection);
        // A placement whose end cells are not both on the grid gives no move.
        if (!first || !last) return {};
        return {{first->gameObject(), last->gameObject()}};
    }
    return {};
}

std::vector<const char*> WordSearchController::MissingParts() const {
    // No loading cover and no wrong-answer sound: the board shows itself while it is
    // made, and nothing is wrong.
    std::vector<const char*> missing;
    if (!progress_bar) missing.push_back("progress_bar");
    if (!soundAcierto) missing.push_back("soundAcierto");
    if (!soundNoComplete) missing.push_back("soundNoComplete");
    if (!GetComponent<engine::AudioSource>()) missing.push_back("audio source");
    if (!characterGrid) missing.push_back("characterGrid");
    if (!wordList) missing.push_back("wordList");
    if (!topBar) missing.push_back("topBar");
    // Two modes are needed because Create plays entry 1, and three difficulties because it may
    // choose entry 2; with fewer it falls back to entry 0.
    if (modeInfos.size() < 2) missing.push_back("modeInfos");
    if (difficultyInfos.size() < 3) missing.push_back("difficultyInfos");
    if (categoryInfos.empty()) missing.push_back("categoryInfos");
    return missing;
}

}  // namespace game::wordsearch
