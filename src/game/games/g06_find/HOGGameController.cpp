/*
 * Runs the level cycle: CreateLevel fills the field under edgeTop, Update runs the clock and the
 * hint count, and finds and misses come in as messages or callbacks. A level ends in Win or in
 * UpdateTimer's time-out; both raise STOP_GAME, pause the clock and throw the objects off.
 * NextRound then builds another level or finishes the game, while a lost survival run goes to its
 * host instead. STOP_GAME and isPaused are separate: the first shuts out misses and time-outs, the
 * second only halts Update.
 */
#include "game/games/g06_find/HOGGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameHost.h"
#include "game/games/g06_find/HOGAnimationPlayer.h"
#include "game/games/g06_find/HOGHiddenObject.h"
#include "game/games/g06_find/HOGPicture.h"
#include "game/games/g06_find/HOGRules.h"
#include "game/games/g06_find/HOGTapArea.h"
#include "game/games/g06_find/HOGWorldCamera.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
Vec2 WorldOf(const GameObject* o) { return HOGWorldCamera::FromAnchored(o->transform()->anchoredPosition); }
float Distance(const GameObject* a, const GameObject* b) {
    const Vec2 p = WorldOf(a), q = WorldOf(b);
    return std::hypot(p.x - q.x, p.y - q.y);
}
// ShowHint finds a copy by its kind's name plus this suffix, so names in objectList need to be
// distinct.
constexpr const char* kClone = "(Clone)";
}  // namespace

HOGGameController::HOGGameController() {
    TIME_PROGRESS_BAR = 30;
    timeLeft = 30;
    // What the shared rules would read: a miss costs timeLoss (1, 1, 2 s), nothing is
    // disabled, a level needs all its copies (set per level), and only a time-out ends a
    // survival run.
    rules.penalty = {1, 1, 2};
    rules.disablesRight = false;
    rules.disablesWrong = false;
    rules.wrongEndsSurvival = false;
    rules.timeOutEndsSurvival = true;
    pacing = {.firstWait = -1, .nextWait = -1, .countFirst = true, .resetWait = 0, .coverWait = 0};
}

float HOGGameController::TimeForDifficulty(int dificultad) const { return HOGRules::ForDifficulty(dificultad).time; }

std::vector<const char*> HOGGameController::MissingParts() const {
    std::vector<const char*> missing;
    if (!progress_bar) missing.push_back("progress_bar");
    if (objectList.size() < 2) missing.push_back("objectList (two kinds or more)");
    if (!edgeTop || !edgeBottom || !edgeLeft || !edgeRight) missing.push_back("edges");
    if (!topBar) missing.push_back("topBar");
    if (!GetComponent<engine::AudioSource>()) missing.push_back("audio source");
    return missing;
}

void HOGGameController::MeasureArea() {
    if (!edgeTop || !edgeBottom || !edgeLeft || !edgeRight) return;
    // The edges are points, so the field's size is the straight distance between opposite ones.
    areaWidth = Distance(edgeLeft, edgeRight);
    areaHeight = Distance(edgeTop, edgeBottom);
}

void HOGGameController::OnFirstActivation() {
    // The difficulty's values replace those set by the constructor and the template, so tuning
    // objectGap or timeLoss there has no lasting effect.
    const HOGDifficulty d = HOGRules::ForDifficulty(GameHelper::DIFICULTAD);
    objectGap = d.objectGap;
    TIME_PROGRESS_BAR = d.time;
    timeLeft = d.time;
    timeLoss = d.timeLoss;
    MeasureArea();
    if (!showIconsOnTop && topBar) {
        if (GameObject* glass = topBar->Find("Base/GlassIcon")) glass->SetActive(false);
    }
}

// The first level is built at once, without the contract's wait and cover.
engine::Sequence HOGGameController::init(float) {
    CreateLevel();
    co_return;
}

GameObject* HOGGameController::InstantiateKind(int k, GameObject* parent) const {
    const HOGKind& kind = objectList[k];
    GameObject* copy = GameObject::Create(kind.name + kClone, parent);
    copy->transform()->Place({0.5f, 0.5f}, {0, 0}, {objectSize, objectSize});
    auto* picture = copy->AddComponent<HOGPicture>();
    picture->sprite = kind.picture;
    if (kind.hasAnimationPlayer) copy->AddComponent<HOGAnimationPlayer>()->AddStandardClips();
    auto* object = copy->AddComponent<HOGHiddenObject>();
    object->objectName = kind.objectName;
    object->nameArticle = kind.nameArticle;
    object->namePlural = kind.namePlural;
    object->iconRotation = kind.iconRotation;
    return copy;
}

void HOGGameController::Place(GameObject* copy, Vec2 world, float depth) {
    newObject = copy;
    engine::Transform* t = copy->transform();
    // Pictures grow with the grid spacing: at objectGap 1.2 a picture of size 0.9 is drawn 1.08
    // wide.
    t->SetLocalScale(Vec2{t->localScale.x * objectGap, t->localScale.y * objectGap});
    // Angles are drawn counter-clockwise, as the field's; the transform turns clockwise.
    t->SetRotation(-static_cast<float>(engine::Random::Range(0, 360)));
    // Copies are children of edgeTop, so its own position is taken off. With edgeTop at (0, -400),
    // a target of (100, -100) becomes (100, 300).
    const Vec2 origin = edgeTop->transform()->anchoredPosition;
    const Vec2 at = HOGWorldCamera::ToAnchored(world);
    t->SetAnchoredPosition({at.x - origin.x, at.y - origin.y});
    if (auto* object = copy->GetComponent<HOGHiddenObject>()) object->depth = depth;
    // A random delay of up to 0.1 keeps the copies from all being given the same start.
    engine::SendMessage(copy, "DelayAnimation", engine::Random::Range(0.0f, 0.1f));
}

void HOGGameController::CreateLevel() {
    // Counted when the level is built: after level 5 of 5, NextRound sees 5 >= 5 and finishes.
    ACTUAL_REPETITION += 1;
    if (!edgeTop || !edgeBottom || !edgeLeft || !edgeRight) {
        engine::Log::Warning("You must assign the Top/Bottom/Left/Right edges in the inspector");
        return;
    }
    if (objectList.size() < 2) return;
    // Measured again for every level: a window that changed shape has moved the edges.
    MeasureArea();
    hintTimeCount = 0;
    foundObjects = 0;
    iconsLeaving_ = 0;
    numberOfHiddenObjects = HOGRules::HiddenCount(engine::Random::Range(hiddenObjectsRange.min, hiddenObjectsRange.max));
    rules.answersToSolve = numberOfHiddenObjects;
    const int kinds = static_cast<int>(objectList.size());
    hiddenObjectIndex = engine::Random::Range(0, kinds);
    gapMargin = HOGRules::GapMargin(areaWidth, objectGap);

    const Vec2 left = WorldOf(edgeLeft), right = WorldOf(edgeRight), bottom = WorldOf(edgeBottom), top = WorldOf(edgeTop);
    // Cells are offsets from the field's lower left corner, hence the left and bottom edges added
    // below.
    for (const Vec2 cell : HOGRules::DecoyGrid(areaWidth, areaHeight, objectGap)) {
        areaWidthCurrent = cell.x;
        areaHeightCurrent = cell.y;
        // The hidden kind is passed in so that the decoy's kind can be chosen with regard to it;
        // ShowHint relies on no decoy sharing that kind.
        const int r = HOGRules::DecoyKind(engine::Random::Range(0, kinds), hiddenObjectIndex);
        const int depth = engine::Random::Range(-3, 3);
        Place(InstantiateKind(r, edgeTop), {left.x + cell.x, bottom.y + cell.y}, static_cast<float>(depth));
    }

    for (index = 0; index < numberOfHiddenObjects; ++index) {
        // Copies land anywhere between the edges, off the grid, so they can overlap decoys and
        // each other.
        const float x = engine::Random::Range(left.x, right.x);
        const float y = engine::Random::Range(bottom.y, top.y);
        GameObject* copy = InstantiateKind(hiddenObjectIndex, edgeTop);
        Place(copy, {x, y}, -3);
        auto* circle = copy->AddComponent<engine::CircleCollider2D>();
        circle->radius = objectClickRadius;
        GameObject* area = GameObject::Create("tapArea", copy);
        // The side is the circle's diameter, so the square just encloses the circle. A tap that
        // the area reports as outside is charged as a miss. As a child of the copy, the area
        // scales with it.
        area->transform()->Place({0.5f, 0.5f}, {0, 0}, {2 * objectClickRadius, 2 * objectClickRadius});
        area->AddComponent<HOGTapArea>()->onOutside = [this] { Error(); };
        engine::SendMessage(copy, "Hidden", true);
        // Place gave the copy depth -3, which a decoy can have as well; one less makes it nearer
        // than every decoy.
        copy->GetComponent<HOGHiddenObject>()->depth -= 1;

        if (showIconsOnTop && topBar) {
            GameObject* icon = InstantiateKind(hiddenObjectIndex, topBar);
            Vec2 at{0, 0};
            if (GameObject* glass = topBar->Find("Base/GlassIcon")) {
                // Adds up the offsets from the marker to the bar, because the icons are direct
                // children of the bar. A marker at (10, -5) inside a base at (40, 0) gives (50,
                // -5).
                for (GameObject* o = glass; o && o != topBar; o = o->parent()) {
                    at.x += o->transform()->anchoredPosition.x;
                    at.y += o->transform()->anchoredPosition.y;
                }
            }
            icon->transform()->SetLocalScale(0.25f);
            // The first icon sits on the marker and the others follow to the right: with a gap of
            // 1.2 they are at 0, 1.2 and 2.4.
            icon->transform()->SetAnchoredPosition({at.x + iconsGap * index, at.y});
            engine::SendMessage(icon, "SetIconRotation");
            engine::SendMessage(icon, "ObjectIntro");
            // Icon looks the icons up by this name, numbered from 0.
            icon->SetName("HiddenIcon" + std::to_string(index));
        }
    }

    // Nearer objects draw over farther ones: the copies (nearest of all) end up on top.
    std::vector<GameObject*> order;
    // The children are copied to a list first, because SetAsLastSibling reorders the very list
    // being walked.
    for (auto& child : edgeTop->children()) order.push_back(child.get());
    // Sorted from the highest depth to the lowest, so the lowest is moved last and drawn on top.
    // The stable sort keeps creation order among equal depths.
    std::stable_sort(order.begin(), order.end(), [](GameObject* a, GameObject* b) {
        auto* oa = a->GetComponent<HOGHiddenObject>();
        auto* ob = b->GetComponent<HOGHiddenObject>();
        return (oa ? oa->depth : 0) > (ob ? ob->depth : 0);
    });
    for (GameObject* o : order) o->SetAsLastSibling();
}

void HOGGameController::Update() {
    // isPaused starts as true, so the first level's clock and hints stand still until StartTimer
    // clears it.
    if (!topBar || isPaused) return;
    timeLeft -= engine::Time::deltaTime;
    UpdateTimer();
    // A find sets the count back to 0, so a hint comes only after hintTime seconds of play without
    // one.
    if (hintTime > hintTimeCount) {
        hintTimeCount += engine::Time::deltaTime;
    } else {
        hintTimeCount = 0;
        ShowHint();
    }
}

GameObject* HOGGameController::Icon(int k) const {
    if (!topBar || k < 0) return nullptr;
    const std::string name = "HiddenIcon" + std::to_string(k);
    for (auto& child : topBar->children()) {
        // An icon marked for destruction can still be among the children, and must not be picked a
        // second time.
        if (child->name() == name && !child->IsDestroyPending()) return child.get();
    }
    return nullptr;
}

void HOGGameController::UpdateTimer() {
    // Keeps a level from timing out twice, and leaves the bar as it was once the level is over.
    if (STOP_GAME) return;
    if (progress_bar) progress_bar->SetFillAmount(timeLeft / TIME_PROGRESS_BAR);
    if (timeLeft > 0) return;
    STOP_GAME = true;
    ClearObjects();
    isPaused = true;
    timeLeft = 0;
    PlayOnController(audioTimeup);
    if (showIconsOnTop) {
        // Takes the icons of the copies not yet found: with 3 hidden and 1 found it runs for 1 and
        // 2. foundObjects ends at the full count although those copies were never tapped.
        for (; foundObjects < numberOfHiddenObjects; ++foundObjects) {
            if (GameObject* icon = Icon(HOGRules::IconToRemove(numberOfHiddenObjects, foundObjects))) GameObject::Destroy(icon);
        }
    }
    GameOver();
}

void HOGGameController::GameOver() {
    STOP_GAME = true;
    // A survival run ends here at once; otherwise the loss only costs the level and the next one
    // follows after the delay.
    if (GameHelper::SURVIVOR) FinishSurvivor();
    else engine::Invoke(this, "NextRound", nextRoundDelay);
}

engine::Sequence HOGGameController::UpdateFoundObjects() {
    if (STOP_GAME) co_return;
    if (showIconsOnTop) {
        // Counting the icons already on their way out too, so that two finds in quick
        // succession take two icons rather than the same one twice.
        if (GameObject* icon = Icon(HOGRules::IconToRemove(numberOfHiddenObjects, foundObjects + iconsLeaving_))) {
            // The time-out can destroy the icon during the wait, so it is held by a reference that
            // is checked again before use.
            engine::Ref<GameObject> ref(icon);
            engine::SendMessage(icon, "ObjectIcon");
            ++iconsLeaving_;
            // As long as the standard "Icon" clip, which lasts 0.1 s; keep the two in step.
            co_await engine::Wait(0.1f);
            --iconsLeaving_;
            if (GameObject* still = ref.Get()) GameObject::Destroy(still);
        }
    }
    hintTimeCount = 0;
    foundObjects += 1;
    if (foundObjects >= numberOfHiddenObjects) {
        PlayOnController(audioWin);
        Win();
    } else {
        PlayOnController(audioFind);
    }
}

void HOGGameController::Win() {
    // Raised first, so that during the delay before the next level Error and UpdateTimer return at
    // once.
    STOP_GAME = true;
    AddPoints();
    isPaused = true;
    ClearObjects();
    engine::Invoke(this, "NextRound", nextRoundDelay);
}

void HOGGameController::NextRound() {
    if (ACTUAL_REPETITION >= TOTAL_REPETITIONS) {
        FinishGame();
        return;
    }
    // The order matters. UpdateTimer does nothing while STOP_GAME is set, so the flag is cleared
    // before the bar is refilled, and timeLeft is restored first because a leftover 0 would count
    // as a new time-out. The clock is released last, when the level stands.
    STOP_GAME = false;
    timeLeft = HOGRules::ForDifficulty(GameHelper::DIFICULTAD).time;
    UpdateTimer();
    CreateLevel();
    isPaused = false;
}

void HOGGameController::FinishSurvivor() {
    // No sound here: the time-out has played its own.
    STOP_GAME = true;
    // Without a survival host nothing is reported and the game just stays stopped.
    if (GameHost* host = GameHost::Find(GameHost::Kind::Survival)) host->OnGameFailed();
}

void HOGGameController::Error() {
    if (STOP_GAME) return;
    // A miss can end the level on the spot: with 0.5 s left and a loss of 1 s, UpdateTimer sees
    // -0.5 and runs the time-out.
    timeLeft -= timeLoss;
    UpdateTimer();
    engine::SendMessage(gameObject(), "StartShake");
}

void HOGGameController::ChangeTimer(float changeValue) {
    // A negative value can end the level too. Between levels the change is lost, as NextRound sets
    // timeLeft anew.
    timeLeft += changeValue;
    UpdateTimer();
}

void HOGGameController::PlayOnController(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && audioSrc) audioSrc->PlayOneShot(clip);
}

void HOGGameController::ShowHint() {
    if (audioHint) {
        if (audioSrc) audioSrc->PlayOneShot(audioHint);
        else engine::Log::Warning("HOGGameController: the hint sound needs an audio source on the controller");
    }
    if (!edgeTop || hiddenObjectIndex < 0 || hiddenObjectIndex >= static_cast<int>(objectList.size())) return;
    const std::string wanted = objectList[hiddenObjectIndex].name + kClone;
    for (auto& child : edgeTop->children()) {
        // The first match is the lowest drawn of the remaining copies with that name, and only
        // that one is told.
        if (child->name() == wanted) {
            engine::SendMessage(child.get(), "ObjectHint");
            return;
        }
    }
}

void HOGGameController::ClearObjects() {
    if (!edgeTop) return;
    std::vector<engine::Ref<GameObject>> thrown;
    for (auto& child : edgeTop->children()) {
        GameObject* o = child.get();
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        // Drawn in world terms (y up, counter-clockwise); the body lives on the canvas's axes.
        const float vx = engine::Random::Range(objectFallSpeedX.min, objectFallSpeedX.max);
        const float vy = engine::Random::Range(objectFallSpeedY.min, objectFallSpeedY.max);
        // Canvas y points down, so an upward speed of 5 becomes -5; the spin changes sign for the
        // same reason.
        body->SetVelocity({vx, -vy});
        body->SetAngularVelocity(-engine::Random::Range(objectRotateSpeed.min, objectRotateSpeed.max));
        thrown.emplace_back(o);
    }
    // This is the gravity of the whole 2D physics, not of these bodies alone; positive y pulls
    // down the canvas.
    engine::Physics2D::gravity = {0, 9.81f};
    // The 3 s are shorter than the default nextRoundDelay of 4, so the old objects are destroyed
    // before CreateLevel fills edgeTop again. A shorter delay would mix two levels under one
    // parent.
    StartCoroutine(DestroyLater(std::move(thrown), 3));
}

engine::Sequence HOGGameController::DestroyLater(std::vector<engine::Ref<GameObject>> objects, float seconds) {
    co_await engine::Wait(seconds);
    for (auto& ref : objects) {
        if (GameObject* o = ref.Get()) GameObject::Destroy(o);
    }
}

bool HOGGameController::OnMessage(std::string_view name, const engine::MessageArg& arg) {
    // This one is a coroutine with a wait in it, so it has to be started rather than just called.
    if (name == "UpdateFoundObjects") StartCoroutine(UpdateFoundObjects());
    else if (name == "NextRound") NextRound();
    else if (name == "Error") Error();
    else if (name == "ChangeTimer") ChangeTimer(engine::MessageFloat(arg));
    else if (name == "PauseTimer") PauseTimer();
    else if (name == "StartTimer") StartTimer();
    else return false;
    return true;
}

std::vector<GameObject*> HOGGameController::HiddenCopies() const {
    std::vector<GameObject*> out;
    if (!edgeTop) return out;
    for (auto& child : edgeTop->children()) {
        auto* object = child->GetComponent<HOGHiddenObject>();
        // The result keeps the children's order, so the last entry is the top-most copy;
        // AutoplayMoves reads it backwards for that reason.
        if (object && object->isHidden && !object->isClicked) out.push_back(child.get());
    }
    return out;
}

std::vector<MiniGame::BotMove> HOGGameController::AutoplayMoves(bool correct) {
    if (STOP_GAME) return {};
    engine::Scene* scene = engine::SceneManager::Current();
    auto hits = [&](GameObject* target, Vec2 point) {
        GameObject* hit = scene ? engine::Canvas::Raycast(*scene, point) : nullptr;
        // The ray may strike a child of the target, so the parents are searched as well.
        for (GameObject* o = hit; o; o = o->parent()) {
            if (o == target) return true;
        }
        return false;
    };
    if (correct) {
        // The top-most copies first: a copy under another is found after it.
        std::vector<GameObject*> copies = HiddenCopies();
        for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
            GameObject* area = (*it)->Find("tapArea");
            if (area && (*it)->transform()->localScale.x > 0 && hits(area, area->transform()->WorldRect().center())) {
                return {{area}};
            }
        }
        return {};
    }
    // A miss: a gap between four decoys that nothing covers.
    // (The spot lies beside the edges, in the same world units.)
    if (!missSpot || !edgeLeft || !edgeBottom || missSpot->parent() != edgeTop->parent()) return {};
    const Vec2 left = WorldOf(edgeLeft), bottom = WorldOf(edgeBottom);
    for (const Vec2 cell : HOGRules::DecoyGrid(areaWidth, areaHeight, objectGap)) {
        // Half a gap right and up from a cell is the middle of four decoys: with a gap of 1, cell
        // (0, 0) gives (0.5, 0.5).
        const Vec2 gap{left.x + cell.x + objectGap * 0.5f, bottom.y + cell.y + objectGap * 0.5f};
        const Vec2 at = HOGWorldCamera::ToAnchored(gap);
        // The spot has to be moved before the ray is cast, since the test asks whether the spot
        // itself is what gets hit there.
        missSpot->transform()->SetAnchoredPosition(at);
        if (hits(missSpot, missSpot->transform()->WorldRect().center())) return {{missSpot}};
    }
    return {};
}

}  // namespace game
