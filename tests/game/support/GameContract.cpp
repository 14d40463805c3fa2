#include "game/support/GameContract.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/GameSetup.h"
#include "content/icons/IconCanvas.h"
#include "content/icons/IconShapes.h"
#include "content/sound/SoundClips.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameChrome.h"
#include "game/core/GameHelper.h"
#include "game/core/UiKit.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/games/test_bigger_number/BiggerNumberInfo.h"
#include "game/support/GameTest.h"

namespace gametest {

using game::GameHelper;

namespace {
// A twentieth of a second: fine enough for every game's pauses, coarse enough to be quick.
constexpr float kDt = 0.05f;

std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}
}  // namespace

namespace {
// A static inside a function is made on first use, so the hook can be set from another file's
// static initialiser without depending on the order in which files are initialised.
std::function<void()>& ExtraRegistration() {
    static std::function<void()> extra;
    return extra;
}
}  // namespace

// There is a single hook: a second call replaces the first one, and an empty function removes it.
void SetExtraRegistration(std::function<void()> extra) { ExtraRegistration() = std::move(extra); }

// The order matters. The tests' own game takes the index Count(), the next one free after the
// app's games: with 0 to 19 registered it would be 20. The extra hook runs last and can continue
// from there.
void RegisterTheGames() {
    // The initialiser of a static local runs once per process, so the sounds are registered a
    // single time however often the games are.
    static const bool sounds = [] {
        content::RegisterSoundClips();
        return true;
    }();
    (void)sounds;
    app::RegisterGames();
    // The games only the tests have, one line each, after the app's.
    game::GameCatalogue::Register(game::BiggerNumberInfo(game::GameCatalogue::Count()));
    // Calling an empty std::function throws, so the hook is tested first.
    if (ExtraRegistration()) ExtraRegistration()();
}

// The list is taken before the catalogue is cleared, so asking for it leaves no registered games
// behind.
std::vector<int> RegisteredGames() {
    RegisterTheGames();
    std::vector<int> games = game::GameCatalogue::Available();
    game::GameCatalogue::ClearForTests();
    return games;
}

// Lists the app's games alone, without the tests' own game or the extra hook, unlike
// RegisteredGames.
std::vector<int> GamesOfTheBinary() {
    app::RegisterGames();
    std::vector<int> games = game::GameCatalogue::Available();
    game::GameCatalogue::ClearForTests();
    return games;
}

// Gathers what the catalogue refused and then looks for gaps. With games at 0, 1 and 3, for
// example, index 2 is reported.
std::vector<std::string> CatalogueFailures() {
    ResetGameState();
    RegisterTheGames();
    std::vector<std::string> failures = game::GameCatalogue::Refusals();
    for (int k = 0; k < game::GameCatalogue::Count(); ++k) {
        if (!game::GameCatalogue::Exists(k)) {
            failures.push_back("no game at index " + std::to_string(k) + ": the indices run from 0 to " +
                               std::to_string(game::GameCatalogue::Count() - 1) + " without a gap");
        }
    }
    ResetGameState();
    return failures;
}

// GoogleTest asks for these names while it sets up the parameterised tests, before a fixture
// exists, so the games are registered just for this. A parameter name may hold only letters,
// digits and underscores, which a controller's class name satisfies; an unknown index 7 becomes
// "game7". The name is copied before the catalogue is cleared.
std::string GameParamName(const ::testing::TestParamInfo<int>& param) {
    RegisterTheGames();
    const game::GameInfo* info = game::GameCatalogue::Info(param.param);
    std::string name = info ? info->controller : "game" + std::to_string(param.param);
    game::GameCatalogue::ClearForTests();
    return name;
}

GameContract::GameContract(int index) : index_(index) {}

// Needs the catalogue to be filled; without an entry for index 7 it reads "? (game 7)".
std::string GameContract::Name() const {
    const game::GameInfo* info = game::GameCatalogue::Info(index_);
    return std::string(info ? info->controller : "?") + " (game " + std::to_string(index_) + ")";
}

// Leaves mini_ null when the template has no controller, so the checks test it before they use it.
void GameContract::Load(bool survival, bool practice) {
    ResetGameState();
    RegisterTheGames();
    // Set after the reset, which would undo them, and before the game is built, so that it starts
    // in the right mode.
    GameHelper::survival = survival;
    GameHelper::practice = practice;
    world_.NewScene("Contract");
    modes_ = MakeModeStandIns();
    // Under a zone filling the canvas, as the mode scenes hold their games.
    game::GameCatalogue::Instantiate(index_, game::ui::Fill(nullptr, "zoneAddGames"));
    // The first frame starts the game, the second runs a first repetition that waits 0 s.
    world_.Step(2, kDt);
    mini_ = world_.scene().FindObjectOfType<game::MiniGame>();
}

// A game that takes no input yet may be waiting for a worker thread (the word search makes
// its board on one): frames here cost next to nothing, so it gets a little real time too.
void GameContract::LetWorkersRun() {
    if (!mini_->AcceptsInput()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Taking input is not enough: the game must also have a right move to offer, as the callers go on
// to ask for moves. Returns false when the time runs out.
bool GameContract::WaitForInput(float maxSeconds) {
    return world_.StepUntil(
        [&] {
            LetWorkersRun();
            return mini_->AcceptsInput() && !mini_->AutoplayMoves(true).empty();
        },
        maxSeconds, kDt);
}

// The target must not be null. A move without dragTo is a tap; otherwise it is a drag.
void GameContract::Perform(const game::MiniGame::BotMove& move) {
    if (!move.dragTo) {
        world_.Tap(move.target);
        return;
    }
    auto& events = engine::EventSystem::Instance();
    // Both ends are read before the press, so the pointer keeps to this straight line even if the
    // dragged object moves.
    engine::Vec2 from = move.target->transform()->WorldRect().center();
    engine::Vec2 to = move.dragTo->transform()->WorldRect().center();
    events.PointerDown(from);
    constexpr int kSteps = 6;
    // Six steps with a frame before each, so the drag handlers see a path and not a jump. From x =
    // 100 to x = 400 the pointer visits 150, 200 and so on up to 400, and is released there.
    for (int i = 1; i <= kSteps; ++i) {
        world_.Step(1, kDt);
        float t = static_cast<float>(i) / kSteps;
        events.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    events.PointerUp(to);
}

// Plays until a mode is called, and returns an empty string if that never happens within the
// limit. Moves are asked for anew on every frame and only the first is made, since it may change
// the board.
std::string GameContract::PlayThrough(bool right) {
    // Every repetition may run its full clock, with room for the pauses between them.
    const float limit = static_cast<float>(mini_->totalRepetitions) * (mini_->timeLimit + 15.0f) + 30.0f;
    // Measured in unscaled time, so the loop ends even if a game leaves the time scale at 0.
    const double end = engine::Time::unscaledTime + limit;
    while (modes_.Called().empty() && engine::Time::unscaledTime < end) {
        if (mini_->AcceptsInput()) {
            auto moves = mini_->AutoplayMoves(right);
            // A game may have no move to offer, above all no wrong one. The frames then simply go
            // by until its clock runs out.
            if (!moves.empty() && moves.front().target) Perform(moves.front());
        }
        LetWorkersRun();
        world_.Step(1, kDt);
    }
    return modes_.Called();
}

// Names all the missing parts in one message, so that a template can be completed in one go.
std::string GameContract::TemplateIsWired() {
    Load(false, false);
    if (!mini_) return Name() + ": its template has no mini-game controller";
    std::string missing;
    for (const char* part : mini_->MissingParts()) missing += std::string(missing.empty() ? "" : ", ") + part;
    if (!missing.empty()) return Name() + ": its template lacks " + missing;
    return "";
}

std::string GameContract::RightMovesSolveEveryRepetition() {
    Load(false, false);
    if (!mini_) return Name() + ": no controller";
    std::string handedTo = PlayThrough(true);
    if (handedTo != "IqTestMode.NextGame") return Name() + ": right moves did not hand over to the IQ test (got '" + handedTo + "')";
    const float reps = static_cast<float>(mini_->totalRepetitions);
    // The stand-in IQ test has one game to play, so the hand-over ended the test and
    // multiplied its score by 8.
    const float score = game::IqTestMode::score / 8;
    // A right answer is worth 0.5 to 1.5, so five repetitions must score between 2.5 and 7.5. The
    // small margin allows for rounding in the sum.
    if (score < 0.5f * reps - 1e-4f || score > 1.5f * reps + 1e-4f) {
        return Name() + ": right moves scored " + Fmt(score) + " over " + Fmt(reps) + " repetitions, outside 0.5 to 1.5 each";
    }
    // The score alone would not reveal a game that hands over too early: three answers at 1.5 make
    // 4.5, well within the range for five.
    if (mini_->currentRepetition != mini_->totalRepetitions) {
        return Name() + ": handed over after " + std::to_string(mini_->currentRepetition) + " of " +
               std::to_string(mini_->totalRepetitions) + " repetitions";
    }
    return "";
}

// Also holds for games without wrong answers: no move is made, each repetition runs out of time,
// and the score must still be 0.
std::string GameContract::WrongMovesScoreNothing() {
    Load(false, false);
    if (!mini_) return Name() + ": no controller";
    std::string handedTo = PlayThrough(false);
    if (handedTo != "IqTestMode.NextGame") return Name() + ": wrong moves did not lead to a hand-over (got '" + handedTo + "')";
    if (game::IqTestMode::score != 0) return Name() + ": wrong moves scored " + Fmt(game::IqTestMode::score);
    return "";
}

std::string GameContract::FrozenTimeFreezesTheCountdown() {
    Load(false, false);
    if (!mini_) return Name() + ": no controller";
    if (!WaitForInput(30)) return Name() + ": never took input";
    // The time scale is global, so everything is read while it is 0 and it is set back to 1 before
    // the first possible return.
    engine::Time::timeScale = 0;
    const float before = mini_->timeLeft;
    world_.StepSeconds(3, kDt);
    const float after = mini_->timeLeft;
    const bool stillPlaying = mini_->AcceptsInput();
    engine::Time::timeScale = 1;
    // Compared exactly: with frozen time nothing may be subtracted, not even a rounding error.
    if (after != before) return Name() + ": the countdown moved from " + Fmt(before) + " to " + Fmt(after) + " at time scale 0";
    if (!stillPlaying) return Name() + ": the repetition ended at time scale 0";
    return "";
}

std::string GameContract::PracticePlaysAndMarksItsRepetitions() {
    Load(false, true);
    if (!mini_) return Name() + ": no controller";
    std::string handedTo = PlayThrough(true);
    if (handedTo != "PracticeMode.FinishGame") return Name() + ": practice did not hand over (got '" + handedTo + "')";
    // The number of repetitions that practice announces; it has to agree with what the game really
    // plays, or its marks would not match the rounds.
    const int reps = GameHelper::practiceRounds;
    if (reps != mini_->totalRepetitions) {
        return Name() + ": practice announces " + std::to_string(reps) + " repetitions but played " +
               std::to_string(mini_->totalRepetitions);
    }
    for (int i = 0; i < reps && i < static_cast<int>(GameHelper::practiceRoundsSolved.size()); ++i) {
        // An entry of 1 stands for a solved repetition. The message counts from 1, so entry 0 is
        // called repetition 1.
        if (GameHelper::practiceRoundsSolved[i] != 1) return Name() + ": practice repetition " + std::to_string(i + 1) + " is not marked solved";
    }
    return "";
}

std::string GameContract::SurvivalEndsOnAWrongAnswerWhereItsRulesSay() {
    Load(true, false);
    if (!mini_) return Name() + ": no controller";
    if (!WaitForInput(30)) return Name() + ": never took input";
    const game::GameInfo* info = game::GameCatalogue::Info(index_);
    auto wrong = mini_->AutoplayMoves(false);
    if (wrong.empty()) {
        // Moves and catalogue entry must agree in both directions. A game that has no wrong move
        // and says so passes here, as nothing is left to try.
        if (info && info->hasWrongAnswers) return Name() + ": offers no wrong move although its info says it has wrong answers";
        return "";
    }
    if (info && !info->hasWrongAnswers) return Name() + ": offers a wrong move although its info says it has none";
    // A game whose answer takes several taps (three tubes) is answered wrongly by as many.
    for (int move = 0; move < std::max(1, mini_->rules.movesPerAnswer); ++move) {
        // The first tap uses the moves fetched above; later ones are asked for again, because the
        // tap before has changed the board.
        if (move > 0) wrong = mini_->AutoplayMoves(false);
        if (wrong.empty()) break;
        Perform(wrong.front());
        world_.Step(2, kDt);
    }
    const bool ended = modes_.Called().find("SurvivalMode.FinishGame") != std::string::npos;
    // The rule is checked both ways: a game that should end must have called the survival mode,
    // and one that plays on must not have.
    if (mini_->rules.wrongEndsSurvival && !ended) return Name() + ": a wrong answer in survival did not end the game";
    if (!mini_->rules.wrongEndsSurvival && ended) return Name() + ": a wrong answer in survival ended the game against its rules";
    return "";
}

// Returns what a press at this point would touch, or null when it would do nothing. The result is
// the object that was hit, not the ancestor that handles the press, so that a failure names what
// lies under the chrome.
engine::GameObject* GameContract::PressableAt(engine::Vec2 point) {
    bool interactable = false;
    engine::GameObject* hit = engine::Canvas::Raycast(world_.scene(), point, &interactable);
    if (!hit || !interactable) return nullptr;
    // A surface behind the whole field takes the misses there: it is the field, not a part.
    const engine::Rect r = hit->transform()->WorldRect();
    const engine::Rect field = game::chrome::BelowButtons(engine::Canvas::Size());
    // Only an object that reaches all four edges of the field counts as its background; one that
    // stops short of a single edge is still treated as a part.
    if (r.x <= field.x && r.y <= field.y && r.xMax() >= field.xMax() && r.yMax() >= field.yMax()) return nullptr;
    // A press is also handled by the ancestors of what was hit, so a plain picture inside a button
    // counts as pressable. Disabled handlers are passed over.
    for (engine::GameObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const engine::Component* p = c.get();
            if (c->enabled() && (dynamic_cast<const engine::IPointerDownHandler*>(p) ||
                                 dynamic_cast<const engine::IPointerClickHandler*>(p) ||
                                 dynamic_cast<const engine::IBeginDragHandler*>(p) || dynamic_cast<const engine::IDragHandler*>(p))) {
                return hit;
            }
        }
    }
    return nullptr;
}

std::string GameContract::BoardKeepsClearOfTheChrome(engine::Vec2 canvas) {
    // Set before Load, because the board is laid out for the size in force when it is built.
    engine::Transform::SetCanvasSize(canvas);
    Load(false, false);
    std::string failure;
    const char* boards[] = {"the first board", "the board after a right answer"};
    for (const char* board : boards) {
        if (!mini_) return Name() + ": no controller";
        if (!WaitForInput(30)) return Name() + ": never took input on " + board;
        world_.Step(1, kDt);
        for (const engine::Rect& part : game::chrome::All(canvas)) {
            // Samples every second unit, starting one in from the edge: a part 10 wide is tried at
            // 1, 3, 5, 7 and 9. The search ends at the first hit.
            for (float y = part.y + 1; y < part.yMax() && failure.empty(); y += 2) {
                for (float x = part.x + 1; x < part.xMax(); x += 2) {
                    if (engine::GameObject* hit = PressableAt({x, y})) {
                        failure = Name() + ": on " + board + ", '" + hit->name() + "' can be pressed under the chrome at (" +
                                  Fmt(x) + ", " + Fmt(y) + ")";
                        break;
                    }
                }
            }
        }
        if (!failure.empty()) break;
        const int before = mini_->currentRepetition;
        // An answer can take several moves, so they are made until the repetition changes, input
        // stops or no move is left.
        while (mini_->currentRepetition == before && mini_->AcceptsInput()) {
            auto moves = mini_->AutoplayMoves(true);
            if (moves.empty() || !moves.front().target) break;
            Perform(moves.front());
            world_.Step(1, kDt);
        }
        // Waits for the next board, or for the hand-over when that was the last repetition; in the
        // latter case there is no second board to look at.
        world_.StepUntil([&] { return mini_->currentRepetition != before || !modes_.Called().empty(); }, 30, kDt);
        if (!modes_.Called().empty()) break;
    }
    engine::Transform::SetCanvasSize({1280, 720});
    return failure;
}

std::string GameContract::ShowsTheFeedbackOnARightAndAWrongMove() {
    using Kind = game::AnswerFeedback::Kind;
    // Whether feedback of one of these kinds shows within a few frames of the move.
    const auto shows = [&](std::initializer_list<Kind> kinds) {
        // Looks four times, one frame apart, so feedback that starts up to 0.15 seconds after the
        // first look is still found.
        for (int frame = 0; frame < 4; ++frame) {
            for (game::AnswerFeedback* f : game::AnswerFeedback::ShownUnder(mini_->gameObject())) {
                if (std::find(kinds.begin(), kinds.end(), f->kind()) != kinds.end()) return true;
            }
            world_.Step(1, kDt);
        }
        return false;
    };
    // The game is loaded afresh for each kind of move, so feedback left from the wrong one cannot
    // be taken for the right one's.
    for (bool right : {false, true}) {
        Load(false, false);
        if (!mini_) return Name() + ": no controller";
        if (!WaitForInput(30)) return Name() + ": never took input";
        // A move of several taps (three tubes) is made whole.
        bool moved = false;
        for (int tap = 0; tap < std::max(1, mini_->rules.movesPerAnswer); ++tap) {
            auto moves = mini_->AutoplayMoves(right);
            if (moves.empty() || !moves.front().target) break;
            Perform(moves.front());
            moved = true;
            world_.Step(1, kDt);
        }
        if (!moved) {
            if (right) return Name() + ": offers no right move";
            continue;  // a game without wrong answers
        }
        if (right && !shows({Kind::Right})) return Name() + ": a right move showed no right-answer feedback";
        // Some wrong moves are shown as a miss and not as a wrong answer; either will do.
        if (!right && !shows({Kind::Wrong, Kind::Miss})) return Name() + ": a wrong move showed no wrong-answer feedback";
    }
    return "";
}

// Builds no scene: it needs only the catalogue, the localisation table and the icon drawing. All
// missing texts are gathered before it reports, grouped by key and followed by their languages.
std::string GameContract::TextsAndIconAreThere() {
    ResetGameState();
    RegisterTheGames();
    const game::GameInfo* info = game::GameCatalogue::Info(index_);
    if (!info) return Name() + ": not registered";
    const std::vector<std::string> languages = game::LocalizationText::Languages();
    if (languages.empty()) return Name() + ": the localisation table names no language";
    if (info->skills.empty()) return Name() + ": it names no skill it trains";
    std::string missing;
    for (const std::string& key : {info->nameKey, info->helpKey, info->skillsWhyKey}) {
        std::string in;
        for (const std::string& language : languages) {
            game::LocalizationText::SetLanguage(language);
            const auto& table = game::LocalizationText::Content();
            const auto it = table.find(key);
            // An entry can exist and still be no text. An empty one, a "No Text for" placeholder
            // and a note that the key was found several times all count as missing.
            const bool found = it != table.end() && !it->second.empty() && it->second.rfind("No Text for ", 0) != 0 &&
                               it->second.find("found multiple times") == std::string::npos;
            if (!found) in += (in.empty() ? "" : ", ") + language;
        }
        if (!in.empty()) missing += (missing.empty() ? "" : "; ") + ("\"" + key + "\" in " + in);
    }
    if (!missing.empty()) return Name() + ": no text for " + missing;

    constexpr int kSize = 48;
    content::IconCanvas canvas(kSize);
    if (!content::DrawIcon(info->icon, canvas)) return Name() + ": its icon \"" + info->icon + "\" is drawn nowhere";
    float ink = 0;
    for (float c : canvas.Coverage()) ink += c;
    // The coverage must add up to at least 48 x 48 x 0.04 = 92.16, so an icon that is registered
    // but draws next to nothing is caught.
    if (ink < kSize * kSize * 0.04f) return Name() + ": its icon \"" + info->icon + "\" is (nearly) empty";
    return "";
}

// Returns 0 when the game has no controller or never takes input, so callers should treat 0 as a
// failure and not as a count.
int GameContract::SurvivalRepetitions() {
    Load(true, false);
    if (!mini_ || !WaitForInput(30)) return 0;
    return mini_->totalRepetitions;
}

// Goes on after a failure, so that one run reports all that is wrong. Each check loads the game
// afresh, so they do not depend on their order. The chrome check, which needs a canvas size, and
// the check of texts and icon are not part of this list and are called on their own.
std::vector<std::string> GameContract::All() {
    std::vector<std::string> failures;
    for (auto check : {&GameContract::TemplateIsWired, &GameContract::RightMovesSolveEveryRepetition,
                       &GameContract::WrongMovesScoreNothing, &GameContract::FrozenTimeFreezesTheCountdown,
                       &GameContract::PracticePlaysAndMarksItsRepetitions,
                       &GameContract::SurvivalEndsOnAWrongAnswerWhereItsRulesSay,
                       &GameContract::ShowsTheFeedbackOnARightAndAWrongMove}) {
        std::string failure = (this->*check)();
        if (!failure.empty()) failures.push_back(failure);
    }
    return failures;
}

}  // namespace gametest
