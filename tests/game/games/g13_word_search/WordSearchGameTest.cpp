// The word search on its real template: boards made on the worker thread, words found by
// dragging through the real pointer path, the clock, and the hand-over to each mode.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "game/games/g13_word_search/CharacterGrid.h"
#include "game/games/g13_word_search/CharacterGridKeys.h"
#include "game/games/g13_word_search/SelectionRule.h"
#include "game/games/g13_word_search/ClockBar.h"
#include "game/games/g13_word_search/WordList.h"
#include "game/games/g13_word_search/WordSearchGame.h"
#include "game/games/g13_word_search/WordSearchTemplate.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "LogLines.h"
#include "support/World.h"
#include "game/support/GameTest.h"
#include "game/support/KeySteering.h"
#include "game/support/ModeStandIns.h"

namespace {

using namespace game::wordsearch;
using game::GameHelper;

constexpr float kDt = 0.125f;

class WordSearchGameTest : public gametest::GameTest {
protected:
    // Builds the game; adjust may change its records before its first frame.
    void StartGame(const std::function<void(WordSearchGame&)>& adjust = {}) {
        world.NewScene("WS", [&](engine::Scene&) {
            BuildWordSearchTemplate(nullptr);
            modes = gametest::MakeModeStandIns();
        });
        ws = world.scene().FindObjectOfType<WordSearchGame>();
        ASSERT_NE(ws, nullptr);
        if (adjust) adjust(*ws);
        world.Step(1, kDt);
        ASSERT_EQ(ws->boardState, BoardState::Generating);
    }
    // Frames pass until the worker has handed the board over (wall-clock bounded).
    bool WaitForBoard() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ws->boardState == BoardState::Generating && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(1, 0);
        }
        return ws->boardState == BoardState::BoardActive;
    }
    engine::Vec2 Centre(Position p) {
        return ws->characterGrid->CellAt(p.row, p.col)->transform()->WorldRect().center();
    }
    // A finger's press, drag over a few frames, and release.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        auto& events = engine::EventSystem::Instance();
        events.PointerDown(from);
        for (int i = 1; i <= 6; ++i) {
            events.PointerMove({from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6});
            world.Step(1, 0);
        }
        events.PointerUp(to);
        world.Step(1, 0);
    }
    const WordPlacement& PlacementOf(const Word& w) {
        for (const WordPlacement& p : ws->activeBoard->wordPlacements) {
            if (p.word == w) return p;
        }
        ADD_FAILURE() << "no placement";
        return ws->activeBoard->wordPlacements.front();
    }
    static Position EndOf(const WordPlacement& p) {
        const int n = CellCount(p.word) - 1;
        return {p.startingPosition.row + n * p.verticalDirection, p.startingPosition.col + n * p.horizontalDirection};
    }
    void DragWord(const Word& w, bool backwards = false) {
        const WordPlacement& p = PlacementOf(w);
        if (backwards) Drag(Centre(EndOf(p)), Centre(p.startingPosition));
        else Drag(Centre(p.startingPosition), Centre(EndOf(p)));
    }
    bool Found(const Word& w) { return ws->wordList->wordListItems().at(w)->foundIndicator->activeSelf(); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    WordSearchGame* ws = nullptr;
};

TEST_F(WordSearchGameTest, ShowsABoardOfTheDifficultyWhileTheClockWaitsForIt) {
    GameHelper::difficulty = 1;
    StartGame();
    EXPECT_FALSE(ws->AcceptsInput());
    EXPECT_TRUE(ws->AutoplayMoves(true).empty()) << "the bot waits while the board is made";
    EXPECT_EQ(GameHelper::practiceRounds, 1);
    const float start = ws->timeLeft;
    ASSERT_TRUE(WaitForBoard());
    EXPECT_FLOAT_EQ(ws->timeLeft, start) << "the clock stands still while the board is made";
    EXPECT_EQ(ws->activeBoard->rowCount, 8);
    EXPECT_EQ(ws->activeBoard->usedWords.size(), 5u);
    for (const Word& w : ws->activeBoard->usedWords) {
        EXPECT_LE(w.size(), 6u);
        EXPECT_TRUE(ws->wordList->wordListItems().contains(w));
    }
    // Listed alphabetically, as the played mode sorts.
    EXPECT_TRUE(std::is_sorted(ws->activeBoard->usedWords.begin(), ws->activeBoard->usedWords.end()));
    EXPECT_EQ(ws->characterGrid->CellAt(7, 7)->characterText->text().size(), 1u);
    // The letters fade in over 0.4 s.
    world.Step(1, kDt);
    world.StepSeconds(0.5f, kDt);
    EXPECT_FLOAT_EQ(ws->timeLeft, start - 0.625f);
}

TEST_F(WordSearchGameTest, DraggingAlongAWordFindsItForwardsOrBackwardsOnce) {
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    world.Step(4, kDt);
    const std::vector<Word> words = ws->activeBoard->usedWords;
    const float before = ws->timeLeft;
    DragWord(words[0]);
    EXPECT_TRUE(ws->foundWords.contains(words[0]));
    EXPECT_TRUE(Found(words[0]));
    EXPECT_FLOAT_EQ(ws->timeLeft, before + ws->activeDifficulty->timedModeFoundBonus);
    ASSERT_EQ(ws->characterGrid->highlights().size(), 1u);
    EXPECT_FALSE(ws->characterGrid->selectingHighlight()->gameObject()->activeSelf());

    DragWord(words[1], true);
    EXPECT_TRUE(ws->foundWords.contains(words[1]));
    ASSERT_EQ(ws->characterGrid->highlights().size(), 2u);
    // The bar covers the same cells as a forward selection: the same centre and length.
    const engine::Rect bar = ws->characterGrid->highlights()[1]->transform()->WorldRect();
    const WordPlacement& p = PlacementOf(words[1]);
    const engine::Vec2 a = Centre(p.startingPosition), b = Centre(EndOf(p));
    EXPECT_NEAR(bar.center().x, (a.x + b.x) / 2, 0.5f);
    EXPECT_NEAR(bar.center().y, (a.y + b.y) / 2, 0.5f);

    // Found again, either way: nothing happens.
    const float left = ws->timeLeft;
    DragWord(words[0], true);
    DragWord(words[1]);
    EXPECT_EQ(ws->foundWords.size(), 2u);
    EXPECT_EQ(ws->characterGrid->highlights().size(), 2u);
    EXPECT_FLOAT_EQ(ws->timeLeft, left);
    // A single cell spells no word of three letters.
    Drag(Centre({0, 0}), Centre({0, 0}));
    EXPECT_EQ(ws->foundWords.size(), 2u);
    EXPECT_EQ(modes.Called(), "");
}

// Keyboard play: a letter cursor, and Enter to start and to end a selection through the
// grid's own press, drag and release, so a selection by keys keeps to a line as a finger's
// does; Escape drops one in progress and otherwise keeps its meaning of back.
TEST_F(WordSearchGameTest, ByKeysAWordIsSelectedAlongItsLineABentOneSnapsAndEscapeDropsIt) {
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    world.Step(4, kDt);
    auto& events = engine::EventSystem::Instance();
    auto& focus = engine::KeyboardFocus::Instance();
    CharacterGrid* grid = ws->characterGrid;
    events.Key(SDLK_RIGHT);
    auto* keys = dynamic_cast<CharacterGridKeys*>(focus.FocusedBoard());
    ASSERT_NE(keys, nullptr) << "the first arrow lands on the grid";
    ASSERT_NE(keys->cursor(), nullptr);
    EXPECT_EQ(keys->cursor()->parent(), grid->CellAt(0, 0)->gameObject()) << "on the first letter";
    EXPECT_NE(focus.Focused()->Find("focusRing"), nullptr) << "the grid shows it has the focus";

    const Word w = ws->activeBoard->usedWords[0];
    const WordPlacement& p = PlacementOf(w);
    const Position end = EndOf(p);
    ASSERT_TRUE(gametest::SteerTo(*keys, Centre(p.startingPosition)));
    events.Key(SDLK_RETURN);
    EXPECT_TRUE(grid->isSelecting());
    ASSERT_TRUE(gametest::SteerTo(*keys, Centre(end)));
    EXPECT_EQ(grid->lastEndCharacter(), grid->CellAt(end.row, end.col));
    events.Key(SDLK_SPACE);
    EXPECT_TRUE(ws->foundWords.contains(w));
    EXPECT_FALSE(grid->isSelecting());
    EXPECT_EQ(grid->highlights().size(), 1u);

    // Three right and one down from the corner is on no line: the end stays on the row.
    ASSERT_TRUE(gametest::SteerTo(*keys, Centre({0, 0})));
    events.Key(SDLK_RETURN);
    ASSERT_TRUE(gametest::SteerTo(*keys, Centre({1, 3})));
    EXPECT_EQ(grid->lastEndCharacter(), grid->CellAt(0, 3));
    EXPECT_TRUE(grid->selectingHighlight()->gameObject()->activeSelf());
    EXPECT_TRUE(focus.Key(SDLK_ESCAPE, false)) << "Escape is the grid's while a selection is made";
    EXPECT_FALSE(grid->isSelecting());
    EXPECT_FALSE(grid->selectingHighlight()->gameObject()->activeSelf());
    EXPECT_EQ(ws->foundWords.size(), 1u);
    EXPECT_FALSE(focus.Key(SDLK_ESCAPE, false)) << "with none, Escape goes back";
    focus.SetFocused(nullptr);
    EXPECT_FALSE(keys->cursor()->activeSelf());
}

TEST_F(WordSearchGameTest, AReleaseOffTheBoardSubmitsTheLastSelection) {
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    const Word w = ws->activeBoard->usedWords[0];
    const WordPlacement& p = PlacementOf(w);
    auto& events = engine::EventSystem::Instance();
    events.PointerDown(Centre(p.startingPosition));
    events.PointerMove(Centre(EndOf(p)));
    world.Step(1, 0);
    // On past the board's edge, where no cell is: the selection stays.
    events.PointerMove({-500, -500});
    world.Step(1, 0);
    EXPECT_EQ(ws->characterGrid->lastEndCharacter(), ws->characterGrid->CellAt(EndOf(p).row, EndOf(p).col));
    events.PointerUp({-500, -500});
    EXPECT_TRUE(ws->foundWords.contains(w));
}

TEST_F(WordSearchGameTest, TheLastWordCreditsTheBarAndHandsOverAtOnce) {
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    const std::vector<Word> words = ws->activeBoard->usedWords;
    // Found at once: the bar is full, so 1.5 points.
    for (const Word& w : words) {
        ASSERT_NE(ws->OnWordSelected(PlacementOf(w).startingPosition, EndOf(PlacementOf(w))), u"");
    }
    EXPECT_EQ(ws->boardState, BoardState::Completed);
    // The stand-in test has this one game, so its end multiplies the score by 8 at once.
    EXPECT_FLOAT_EQ(game::IqTestMode::score, 1.5f * 8);
    EXPECT_EQ(modes.Called(), "IqTestMode.NextGame");
    EXPECT_TRUE(ws->AutoplayMoves(true).empty());
}

TEST_F(WordSearchGameTest, InPracticeTheSingleBoardIsMarkedSolved) {
    GameHelper::practice = true;
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    // Later the bar has drained a little: fill + 0.5, the fill as the clock drew it
    // before the last word (earlier words' bonuses included).
    world.StepSeconds(80, kDt);
    ASSERT_LT(ws->progressBar->fillAmount(), 1);
    float fill = 0;
    // The bot's moves are drags from each word's first letter to its last.
    for (int guard = 0; guard < 20 && ws->boardState == BoardState::BoardActive; ++guard) {
        auto moves = ws->AutoplayMoves(true);
        ASSERT_EQ(moves.size(), 1u);
        ASSERT_NE(moves[0].dragTo, nullptr);
        EXPECT_TRUE(ws->AutoplayMoves(false).empty()) << "nothing is wrong";
        fill = ws->progressBar->fillAmount();
        Drag(moves[0].target->transform()->WorldRect().center(), moves[0].dragTo->transform()->WorldRect().center());
    }
    EXPECT_EQ(ws->boardState, BoardState::Completed);
    ASSERT_LT(fill, 1);
    EXPECT_NEAR(game::IqTestMode::score, fill + 0.5f, 1e-5f);
    EXPECT_EQ(GameHelper::practiceRoundsSolved[0], 1);
    EXPECT_EQ(GameHelper::practiceRounds, 1);
    EXPECT_EQ(modes.Called(), "PracticeMode.FinishGame");
}

TEST_F(WordSearchGameTest, TheClockRunningOutEndsTheBoardWithoutPoints) {
    struct Case {
        bool survivor, practice;
        const char* called;
    } cases[] = {{false, false, "IqTestMode.NextGame"}, {true, false, "SurvivalMode.FinishGame"}, {false, true, "PracticeMode.FinishGame"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.called);
        gametest::ResetGameState();
        GameHelper::survival = c.survivor;
        GameHelper::practice = c.practice;
        StartGame();
        ASSERT_TRUE(WaitForBoard());
        ASSERT_TRUE(world.StepUntil([&] { return ws->boardState != BoardState::BoardActive; }, 200, kDt));
        EXPECT_EQ(ws->boardState, BoardState::TimesUp);
        EXPECT_LE(ws->timeLeft, 0);
        EXPECT_EQ(modes.Called(), c.called);
        EXPECT_EQ(game::IqTestMode::score + game::SurvivalMode::score, 0);
        EXPECT_EQ(GameHelper::practiceRoundsSolved[0], 0);
        // A drag now finds nothing.
        DragWord(ws->activeBoard->usedWords[0]);
        EXPECT_TRUE(ws->foundWords.empty());
    }
}

TEST_F(WordSearchGameTest, TimeScaleZeroFreezesTheClock) {
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    world.Step(4, kDt);
    const float left = ws->timeLeft;
    const float fill = ws->progressBar->fillAmount();
    engine::Time::timeScale = 0;
    world.StepSeconds(300, kDt);
    EXPECT_FLOAT_EQ(ws->timeLeft, left);
    EXPECT_FLOAT_EQ(ws->progressBar->fillAmount(), fill);
    EXPECT_EQ(ws->boardState, BoardState::BoardActive);
    engine::Time::timeScale = 1;
    world.Step(1, kDt);
    EXPECT_FLOAT_EQ(ws->timeLeft, left - kDt);
}

TEST_F(WordSearchGameTest, TheClockBarShowsTheTimeLeftRoundedUp) {
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    engine::Text* clock = world.scene().FindObjectOfType<ClockBar>()->timeLeftText;
    ASSERT_TRUE(clock->gameObject()->activeInHierarchy());
    ws->timeLeft = 59.2f + kDt;
    world.Step(1, kDt);
    EXPECT_EQ(ws->TimeLeftInSeconds(), 60);
    EXPECT_EQ(clock->text(), "1:00");
    ws->timeLeft = 65 + kDt;
    world.Step(1, kDt);
    EXPECT_EQ(clock->text(), "1:05");
}

TEST_F(WordSearchGameTest, AnUntimedModeHidesTheClockAndNeverRunsOut) {
    StartGame([](WordSearchGame& c) { c.modeInfos[1].isTimed = false; });
    ASSERT_TRUE(WaitForBoard());
    world.StepSeconds(400, 1);
    EXPECT_EQ(ws->boardState, BoardState::BoardActive);
    EXPECT_FALSE(world.scene().FindObjectOfType<ClockBar>() != nullptr &&
                 world.scene().FindObjectOfType<ClockBar>()->timeLeftText->gameObject()->activeInHierarchy());
}

TEST_F(WordSearchGameTest, InASequentialModeOnlyTheNextWordCounts) {
    StartGame([](WordSearchGame& c) { c.modeInfos[1].isSequential = true; });
    ASSERT_TRUE(WaitForBoard());
    const std::vector<Word> words = ws->activeBoard->usedWords;
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(ws->OnWordSelected(PlacementOf(words[1]).startingPosition, EndOf(PlacementOf(words[1]))), u"");
    EXPECT_EQ(ws->OnWordSelected(EndOf(PlacementOf(words[0])), PlacementOf(words[0]).startingPosition), words[0]);
    EXPECT_EQ(ws->nextWordIndex, 1);
    EXPECT_EQ(ws->OnWordSelected(PlacementOf(words[1]).startingPosition, EndOf(PlacementOf(words[1]))), words[1]);
    EXPECT_EQ(ws->nextWordIndex, 2);
}

TEST_F(WordSearchGameTest, AFailedGenerationLeavesTheGameWithoutABoard) {
    wordsearchtest::LogLines log;
    StartGame([](WordSearchGame& c) { c.fillerAlphabet.clear(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ws->boardState == BoardState::Generating && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step(1, 0);
    }
    EXPECT_EQ(ws->boardState, BoardState::None);
    EXPECT_FALSE(ws->AcceptsInput());
    EXPECT_EQ(log.With("[WordSearchController] Failed to create board.").size(), 1u);
    world.StepSeconds(300, 1);
    EXPECT_EQ(modes.Called(), "");
}

TEST_F(WordSearchGameTest, ItsTemplateIsWired) {
    StartGame();
    // The sounds are not made in tests; every part of its own is there.
    for (const char* part : ws->MissingParts()) EXPECT_TRUE(std::string(part).ends_with("Sound")) << part;
    EXPECT_EQ(ws->categoryInfos.size(), 6u);
    for (const auto& [name, words] : ws->allCategoryWords) EXPECT_GE(words.size(), 60u) << name;
}

TEST_F(WordSearchGameTest, ThePlayerReadsTheBoardInTheirLanguage) {
    game::LocalizationText::SetLanguage("RU");
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    for (const Word& w : ws->activeBoard->usedWords) {
        for (char16_t c : w) EXPECT_TRUE((c >= u'А' && c <= u'Я') || c == u'Ё') << ToUtf8(w);
    }
    for (const auto& row : ws->activeBoard->boardCharacters) {
        for (const Cell& c : row) EXPECT_NE(ws->fillerAlphabet.find(c), Word::npos);
    }
}

// Each script on its own board: one character as a reader sees it a cell (a kana, a Han
// character, an Arabic letter, an akshara), every word found by a finger's drag through the
// real pointer path, forwards or backwards; the Arabic grid and list read right to left.
TEST_F(WordSearchGameTest, EveryScriptIsPlayedCellByCell) {
    for (const char* code : {"JA", "CH", "EG", "IN"}) {
        SCOPED_TRACE(code);
        gametest::ResetGameState();
        game::LocalizationText::SetLanguage(code);
        StartGame();
        ASSERT_TRUE(WaitForBoard());
        world.Step(4, kDt);
        CharacterGrid* grid = ws->characterGrid;
        const bool rtl = std::string(code) == "EG";
        EXPECT_EQ(grid->rightToLeft, rtl);
        for (int r = 0; r < grid->rows(); ++r) {
            for (int c = 0; c < grid->columns(); ++c) {
                const Word shown = FromUtf8(grid->CellAt(r, c)->characterText->text());
                EXPECT_EQ(shown, ws->activeBoard->boardCharacters[r][c]);
                EXPECT_EQ(SplitCells(shown).size(), 1u) << ToUtf8(shown);
            }
        }
        // Column 0 is drawn on the right of column 1 when the grid reads right to left.
        EXPECT_EQ(Centre({0, 0}).x > Centre({0, 1}).x, rtl);
        const std::vector<Word> words = ws->activeBoard->usedWords;
        ASSERT_FALSE(words.empty());
        const engine::Rect first = ws->wordList->wordListItems().at(words[0])->transform()->WorldRect();
        const engine::Rect second = ws->wordList->wordListItems().at(words[1])->transform()->WorldRect();
        if (std::abs(first.y - second.y) < 1) {
            EXPECT_EQ(first.x > second.x, rtl) << "the list's rows read as the language does";
        }
        // The list shows each word whole, as its language writes it.
        EXPECT_EQ(ws->wordList->wordListItems().at(words[0])->wordText->text(), ToUtf8(UpperCase(words[0])));
        for (std::size_t i = 0; i < words.size(); ++i) DragWord(words[i], i % 2 == 1);
        EXPECT_EQ(ws->foundWords.size(), words.size());
        EXPECT_EQ(ws->boardState, BoardState::Completed);
        EXPECT_EQ(grid->highlights().size(), words.size());
        // Each bar lies over its word's cells, mirrored or not.
        const WordPlacement& p = PlacementOf(words.back());
        const engine::Rect bar = grid->highlights().back()->transform()->WorldRect();
        const engine::Vec2 a = Centre(p.startingPosition), b = Centre(EndOf(p));
        EXPECT_NEAR(bar.center().x, (a.x + b.x) / 2, 0.5f);
        EXPECT_NEAR(bar.center().y, (a.y + b.y) / 2, 0.5f);
    }
}

// The arrows move the way they point on a grid drawn right to left.
TEST_F(WordSearchGameTest, OnARightToLeftGridTheArrowsStillPointTheirWay) {
    game::LocalizationText::SetLanguage("EG");
    StartGame();
    ASSERT_TRUE(WaitForBoard());
    auto& events = engine::EventSystem::Instance();
    events.Key(SDLK_LEFT);
    auto* keys = dynamic_cast<CharacterGridKeys*>(engine::KeyboardFocus::Instance().FocusedBoard());
    ASSERT_NE(keys, nullptr);
    const engine::Vec2 before = keys->CursorPoint();
    events.Key(SDLK_LEFT);
    EXPECT_LT(keys->CursorPoint().x, before.x);
    events.Key(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(keys->CursorPoint().x, before.x);
}

}  // namespace
