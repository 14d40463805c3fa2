#pragma once
// Game 6, the hidden-object search. Each repetition is a level: the field is filled edge
// to edge with a grid of picture objects and a few copies of one kind are hidden among
// them; the top bar shows one icon per copy. The player taps the copies before the level
// timer runs out; every few seconds without a find one copy gives a hint.
//
// Where it departs from the shared contract: it builds a level at once (no wait before the first board and
// no cover), a level needs every hidden copy found, a miss (a tap on the field between
// the objects, see the template) costs timeLoss seconds and shakes the field but never
// ends a survival run, the countdown stops at `timeLeft <= 0` with timeLeft left at 0 and
// its own sound, and the next level (or the hand-over) comes nextRoundDelay seconds after
// a won or lost level, while the leftover objects tumble off the field.
//
// Sections: content and tuning · run-time state · operations · contract hooks.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "game/core/MiniGame.h"
#include "game/games/g06_hidden_objects/ObjectKind.h"

namespace game {

struct FloatRange {
    float min = 0, max = 0;
};

class HiddenObjectsGame : public MiniGame, public engine::MessageReceiver {
public:
    // --- content and tuning (set by the template) -------------------------------------------
    std::vector<ObjectKind> objectKinds;
    engine::GameObject *edgeTop = nullptr, *edgeBottom = nullptr, *edgeLeft = nullptr, *edgeRight = nullptr;
    float objectGap = 1;
    float objectClickRadius = 1;
    FloatRange hiddenObjectsRange{1, 3};
    bool showIconsOnTop = true;
    float iconsGap = 1.2f;
    engine::GameObject* topBar = nullptr;
    float timeLoss = 1;
    float hintTime = 5;
    float nextRoundDelay = 4;
    // A find, and a hint; a won level plays rightSound and a time-out timeOutSound.
    std::shared_ptr<engine::AudioClip> findSound, hintSound;
    FloatRange objectFallSpeedX{-2, 2}, objectFallSpeedY{3, 6};
    FloatRange objectRotateSpeed{-5, 5};
    bool isPaused = true;
    // The size of a kind's picture at scale 1, world units.
    float objectSize = 0.9f;
    // Where the bot's miss goes: a small spot of the field that it moves to a free gap.
    engine::GameObject* missSpot = nullptr;

    // --- run-time state -------------------------------------------------------------------
    int hiddenKind = 0;
    int numberOfHiddenObjects = 0;
    int foundObjects = 0;
    float hintTimeCount = 0;
    float areaWidth = 0, areaHeight = 0;
    float gapMargin = 0;

    HiddenObjectsGame();

    // --- operations -------------------------------------------------------------------------
    void BuildLevel();
    void WinLevel();
    void LoseLevel();
    void NextRound();
    void UpdateTimer();
    void ShowHint();
    void ClearObjects();
    // A tap at this canvas point that found nothing: the time it costs, and a ring there.
    void Miss(engine::Vec2 canvasPoint);
    // A tap in the corner of a copy's tap square, outside its circle, counts by what is
    // drawn there: the copy or another hidden copy is found, a decoy takes the tap and does
    // nothing, and only the bare field is a miss.
    void TapBeside(engine::GameObject* copy, engine::Vec2 point);
    void EndSurvivalRun() override;

    bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;

    // The copies of this level still to be found, in the container.
    std::vector<engine::GameObject*> HiddenCopies() const;
    // Whether the template gave the field its four edges.
    bool HasEdges() const { return edgeTop && edgeBottom && edgeLeft && edgeRight; }
    // A new copy of kind k under parent (an object of the field or an icon), not yet placed.
    engine::GameObject* InstantiateKind(int k, engine::GameObject* parent) const;

protected:
    // --- contract hooks ---------------------------------------------------------------------
    float TimeForDifficulty(int difficulty) const override;
    void BuildBoard() override {}
    engine::GameObject* AnswerObject(int) override { return nullptr; }
    void OnFirstActivation() override;
    engine::Sequence PlayRepetition(float timeToWait) override;
    void Update() override;
    // The field the copies are dealt in (its edges and a tap's reach round them) and the
    // pill of icons above it, the same for every level.
    std::vector<engine::Rect> BoardParts() override;

private:
    engine::Sequence UpdateFoundObjects();
    engine::Sequence DestroyLater(std::vector<engine::Ref<engine::GameObject>> objects, float seconds);
    void MeasureArea();
    void Place(engine::GameObject* copy, engine::Vec2 world, float depth);
    engine::GameObject* Icon(int k) const;
    int iconsLeaving_ = 0;
};

}  // namespace game
