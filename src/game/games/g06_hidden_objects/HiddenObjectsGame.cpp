/*
 * Runs the search as a string of timed levels. BuildLevel deals decoys and hidden copies as
 * children of edgeTop and icons under topBar; Update then counts down the level time and the hint
 * clock. A find arrives as the "UpdateFoundObjects" message, while a tap outside a copy's circle
 * goes through TapBeside and may end in Miss. The last find or the time-out sets stopped and
 * isPaused, throws the remaining objects off the field and leads to NextRound, or to the end of a
 * survival run. NextRound lifts both flags once the next level stands.
 */
#include "game/games/g06_hidden_objects/HiddenObjectsGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenery/SceneryDrawing.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/core/GameHost.h"
#include "game/games/g06_hidden_objects/AnimationPlayer.h"
#include "game/games/g06_hidden_objects/HiddenObject.h"
#include "game/games/g06_hidden_objects/ObjectPicture.h"
#include "game/games/g06_hidden_objects/HiddenObjectsRules.h"
#include "game/games/g06_hidden_objects/CopyTapArea.h"
#include "game/games/g06_hidden_objects/WorldCamera.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
// Measured in world units, the same ones as objectGap, so that the results can be divided into
// grid steps.
float Distance(const GameObject* a, const GameObject* b) {
    const Vec2 p = WorldCamera::WorldOf(a), q = WorldCamera::WorldOf(b);
    return std::hypot(p.x - q.x, p.y - q.y);
}
// InstantiateKind appends this to a kind's name and ShowHint looks for the same joined name, so
// both must use this constant.
constexpr const char* kClone = "(Clone)";
// Where the first icon of the top bar sits.
constexpr const char* kGlassIcon = "Base/GlassIcon";
}  // namespace

HiddenObjectsGame::HiddenObjectsGame() {
    // Starting values only: OnFirstActivation fills timeLeft again from whatever timeLimit holds
    // by then.
    timeLimit = 30;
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

float HiddenObjectsGame::TimeForDifficulty(int difficulty) const { return HiddenObjectsRules::ForDifficulty(difficulty).time; }

// Two kinds are the least a level can work with, one to hide and one for the decoys; BuildLevel
// gives up on fewer as well.
std::vector<const char*> HiddenObjectsGame::MissingParts() const {
    std::vector<const char*> missing;
    if (!progressBar) missing.push_back("progress_bar");
    if (objectKinds.size() < 2) missing.push_back("objectKinds (two kinds or more)");
    if (!HasEdges()) missing.push_back("edges");
    if (!topBar) missing.push_back("topBar");
    if (!GetComponent<engine::AudioSource>()) missing.push_back("audio source");
    return missing;
}

// The distances are straight lines between edge centres, so they equal the field's width and
// height only while left and right stand level and top and bottom stand in one column. Without all
// four edges the old sizes stay.
void HiddenObjectsGame::MeasureArea() {
    if (!HasEdges()) return;
    areaWidth = Distance(edgeLeft, edgeRight);
    areaHeight = Distance(edgeTop, edgeBottom);
}

// The gap and the miss cost of the difficulty replace the template's values here, which has to
// happen before BuildLevel lays its grid with them.
void HiddenObjectsGame::OnFirstActivation() {
    const HiddenObjectsDifficulty d = HiddenObjectsRules::ForDifficulty(GameHelper::difficulty);
    objectGap = d.objectGap;
    timeLeft = timeLimit;
    timeLoss = d.timeLoss;
    MeasureArea();
    if (!showIconsOnTop && topBar) {
        if (GameObject* glass = topBar->Find(kGlassIcon)) glass->SetActive(false);
    }
}

// The first level is built at once, without the contract's wait and cover.
engine::Sequence HiddenObjectsGame::PlayRepetition(float) {
    BuildLevel();
    // BuildLevel is an ordinary call; this statement is what makes the function a coroutine that
    // can return a Sequence.
    co_return;
}

// The index is not checked, so k must lie within objectKinds. The copy starts centred in its
// parent at objectSize and scale 1; Place or the icon code in BuildLevel then gives it its scale
// and position.
GameObject* HiddenObjectsGame::InstantiateKind(int k, GameObject* parent) const {
    const ObjectKind& kind = objectKinds[k];
    GameObject* copy = GameObject::Create(kind.name + kClone, parent);
    copy->transform()->Place({0.5f, 0.5f}, {0, 0}, {objectSize, objectSize});
    auto* picture = copy->AddComponent<ObjectPicture>();
    picture->sprite = kind.picture;
    if (kind.hasAnimationPlayer) copy->AddComponent<AnimationPlayer>()->AddStandardClips();
    copy->AddComponent<HiddenObject>()->iconRotation = kind.iconRotation;
    return copy;
}

void HiddenObjectsGame::Place(GameObject* copy, Vec2 world, float depth) {
    engine::Transform* t = copy->transform();
    t->SetLocalScale(Vec2{t->localScale.x * objectGap, t->localScale.y * objectGap});
    // Angles are drawn counter-clockwise, as the field's; the transform turns clockwise.
    t->SetRotation(-static_cast<float>(engine::Random::Range(0, 360)));
    // ToAnchored gives a position in the space edgeTop itself stands in, so edgeTop's own offset
    // is taken off to get one relative to it.
    const Vec2 origin = edgeTop->transform()->anchoredPosition;
    const Vec2 at = WorldCamera::ToAnchored(world);
    t->SetAnchoredPosition({at.x - origin.x, at.y - origin.y});
    if (auto* object = copy->GetComponent<HiddenObject>()) object->depth = depth;
    if (auto* picture = copy->GetComponent<ObjectPicture>()) {
        const float bottom = WorldCamera::WorldOf(edgeBottom).y, top = WorldCamera::WorldOf(edgeTop).y;
        // The height in the field becomes a fraction, 0 at the bottom edge and 1 at the top.
        // Halfway up, 0.5 gives a scale of 0.87 and a haze of 0.15. Edges with no height between
        // them count as the front.
        const DepthLook look = HiddenObjectsRules::DepthAt(top > bottom ? (world.y - bottom) / (top - bottom) : 0);
        picture->depthScale = look.scale;
        picture->haze = look.haze;
        picture->hazeColour = content::kSceneryHaze;
    }
    const float delay = engine::Random::Range(0.0f, 0.1f);
    // A preview's clock stands still: its copies show at rest rather than waiting to come in.
    if (!preview) engine::SendMessage(copy, "DelayAnimation", delay);
}

// Deals one whole level. The repetition is counted before the checks, so a call that returns early
// still uses one up towards the totalRepetitions that NextRound compares with.
void HiddenObjectsGame::BuildLevel() {
    currentRepetition += 1;
    if (!HasEdges()) {
        engine::Log::Warning("You must assign the Top/Bottom/Left/Right edges in the inspector");
        return;
    }
    if (objectKinds.size() < 2) return;
    // Measured again for every level: a window that changed shape has moved the edges.
    MeasureArea();
    hintTimeCount = 0;
    foundObjects = 0;
    iconsLeaving_ = 0;
    numberOfHiddenObjects = HiddenObjectsRules::HiddenCount(engine::Random::Range(hiddenObjectsRange.min, hiddenObjectsRange.max));
    rules.answersToSolve = numberOfHiddenObjects;
    const int kinds = static_cast<int>(objectKinds.size());
    // The result indexes objectKinds, so this relies on the integer range leaving out its upper
    // bound.
    hiddenKind = engine::Random::Range(0, kinds);
    gapMargin = HiddenObjectsRules::GapMargin(areaWidth, objectGap);

    const Vec2 left = WorldCamera::WorldOf(edgeLeft), right = WorldCamera::WorldOf(edgeRight);
    const Vec2 bottom = WorldCamera::WorldOf(edgeBottom), top = WorldCamera::WorldOf(edgeTop);
    // Cells are offsets from the bottom left corner. A field 8.8 wide with a gap of 1.2 holds 7
    // whole steps and a margin of 0.2, so its 8 columns run from 0.2 to 8.6.
    for (const Vec2 cell : HiddenObjectsRules::DecoyGrid(areaWidth, areaHeight, objectGap)) {
        const int r = HiddenObjectsRules::DecoyKind(engine::Random::Range(0, kinds), hiddenKind);
        const int jitter = engine::Random::Range(-3, 3);
        const float back = areaHeight > 0 ? cell.y / areaHeight : 0;
        Place(InstantiateKind(r, edgeTop), {left.x + cell.x, bottom.y + cell.y}, HiddenObjectsRules::DecoyDepth(back, jitter));
    }

    // Hidden copies ignore the grid and may land on decoys or on each other, which is why
    // TapBeside and AutoplayMoves deal with overlaps.
    for (int index = 0; index < numberOfHiddenObjects; ++index) {
        const float x = engine::Random::Range(left.x, right.x);
        const float y = engine::Random::Range(bottom.y, top.y);
        GameObject* copy = InstantiateKind(hiddenKind, edgeTop);
        Place(copy, {x, y}, -3);
        auto* circle = copy->AddComponent<engine::CircleCollider2D>();
        circle->radius = objectClickRadius;
        // The tap area is a square of twice the radius, so its corners reach beyond the circle;
        // taps there come back through onOutside. The callback keeps a bare pointer to copy, which
        // holds because the area lives under that copy.
        GameObject* area = GameObject::Create("tapArea", copy);
        area->transform()->Place({0.5f, 0.5f}, {0, 0}, {2 * objectClickRadius, 2 * objectClickRadius});
        area->AddComponent<CopyTapArea>()->onOutside = [this, copy](Vec2 point) { TapBeside(copy, point); };
        engine::SendMessage(copy, "Hidden", true);
        // Smaller depths are sorted later and drawn on top, so this brings the copy one step
        // nearer than before.
        copy->GetComponent<HiddenObject>()->depth -= 1;

        if (showIconsOnTop && topBar) {
            GameObject* icon = InstantiateKind(hiddenKind, topBar);
            Vec2 at{0, 0};
            // Icons are direct children of topBar while the glass sits deeper, so the offsets of
            // the glass and each parent below topBar are added up to place both in one space.
            if (GameObject* glass = topBar->Find(kGlassIcon)) {
                for (GameObject* o = glass; o && o != topBar; o = o->parent()) {
                    at.x += o->transform()->anchoredPosition.x;
                    at.y += o->transform()->anchoredPosition.y;
                }
            }
            // Icons skip Place, so they get no random turn, depth look or delayed entry; the two
            // messages below set their angle and start their intro instead. With iconsGap at 1.2,
            // the icon of index 2 stands 2.4 to the right of the first.
            icon->transform()->SetLocalScale(0.25f);
            icon->transform()->SetAnchoredPosition({at.x + iconsGap * index, at.y});
            engine::SendMessage(icon, "SetIconRotation");
            engine::SendMessage(icon, "ObjectIntro");
            // Icon finds an icon again by exactly this name.
            icon->SetName("HiddenIcon" + std::to_string(index));
        }
    }

    // Farther objects first, so that nearer ones overlap them; the copies stay on top of
    // every decoy, however far back they stand, so that none is ever hidden by one.
    std::vector<GameObject*> order;
    // The pointers are copied out first because SetAsLastSibling reorders the very list being
    // walked.
    for (auto& child : edgeTop->children()) order.push_back(child.get());
    // A stable sort keeps objects of equal depth in the order they were created.
    std::stable_sort(order.begin(), order.end(), [](GameObject* a, GameObject* b) {
        auto* oa = a->GetComponent<HiddenObject>();
        auto* ob = b->GetComponent<HiddenObject>();
        return (oa ? oa->depth : 0) > (ob ? ob->depth : 0);
    });
    // Moving each object to the end in turn leaves the children in sorted order.
    for (GameObject* o : order) o->SetAsLastSibling();
    FitBoard();
}

std::vector<engine::Rect> HiddenObjectsGame::BoardParts() {
    if (!HasEdges()) return MiniGame::BoardParts();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (GameObject* edge : {edgeTop, edgeBottom, edgeLeft, edgeRight}) {
        const Vec2 p = edge->transform()->WorldRect().center();
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The click radius is in the field's units, while the edge centres are in those of WorldRect,
    // so it is scaled by the field's parent first.
    const float reach = objectClickRadius * edgeTop->parent()->transform()->WorldMatrix().scale.x;
    std::vector<engine::Rect> parts{{x0 - reach, y0 - reach, x1 - x0 + 2 * reach, y1 - y0 + 2 * reach}};
    if (GameObject* pill = topBar ? topBar->Find("Base") : nullptr) parts.push_back(pill->transform()->WorldRect());
    return parts;
}

// Both clocks stand still while isPaused is set, which covers the time between levels.
void HiddenObjectsGame::Update() {
    if (!topBar || isPaused) return;
    timeLeft -= engine::Time::deltaTime;
    UpdateTimer();
    // The hint clock runs up to hintTime, gives a hint and starts over; a find also sets it back
    // to zero.
    if (hintTime > hintTimeCount) {
        hintTimeCount += engine::Time::deltaTime;
    } else {
        hintTimeCount = 0;
        ShowHint();
    }
    // The next hint and the time-out come on time on a screen where nothing else moves.
    if (!stopped && !isPaused && engine::Time::timeScale > 0) {
        // Waits for whichever event is nearer: with 8 seconds left, hintTime 5 and 2 already
        // counted, that is 3. Dividing by the time scale turns game time into real time, so at
        // half speed it becomes 6.
        engine::WakeUp::In(std::max(0.0f, std::min(timeLeft, hintTime - hintTimeCount)) / engine::Time::timeScale);
    }
}

// An icon already marked for destruction can still be among the children, so it is passed over. A
// missing bar or a negative k gives null.
GameObject* HiddenObjectsGame::Icon(int k) const {
    if (!topBar || k < 0) return nullptr;
    const std::string name = "HiddenIcon" + std::to_string(k);
    for (auto& child : topBar->children()) {
        if (child->name() == name && !child->IsDestroyPending()) return child.get();
    }
    return nullptr;
}

// Besides Update, Miss and NextRound call this too, so the bar and the time-out follow a change of
// timeLeft at once. Setting stopped makes the time-out happen once per level.
void HiddenObjectsGame::UpdateTimer() {
    if (stopped) return;
    // The second value is the share of the bar lost per second, -0.04 for a limit of 25.
    if (progressBar) progressBar->SetFillAmount(timeLeft / timeLimit, -1.0f / timeLimit);
    if (timeLeft > 0) return;
    stopped = true;
    ClearObjects();
    isPaused = true;
    timeLeft = 0;
    PlayOnce(timeOutSound);
    if (showIconsOnTop) {
        // The loop uses foundObjects itself as its counter, so after a time-out it equals
        // numberOfHiddenObjects and no longer tells how many the player found.
        for (; foundObjects < numberOfHiddenObjects; ++foundObjects) {
            if (GameObject* icon = Icon(HiddenObjectsRules::IconToRemove(numberOfHiddenObjects, foundObjects))) GameObject::Destroy(icon);
        }
    }
    LoseLevel();
}

// A survival run ends right here, with no next level; otherwise NextRound comes after the delay in
// which the objects fall.
void HiddenObjectsGame::LoseLevel() {
    stopped = true;
    if (GameHelper::survival) EndSurvivalRun();
    else engine::Invoke(this, "NextRound", nextRoundDelay);
}

engine::Sequence HiddenObjectsGame::UpdateFoundObjects() {
    if (stopped) co_return;
    if (showIconsOnTop) {
        // Counting the icons already on their way out too, so that two finds in quick
        // succession take two icons rather than the same one twice.
        if (GameObject* icon = Icon(HiddenObjectsRules::IconToRemove(numberOfHiddenObjects, foundObjects + iconsLeaving_))) {
            // The icon may be destroyed by other code during the wait, so it is held through a Ref
            // and asked for again afterwards.
            engine::Ref<GameObject> ref(icon);
            engine::SendMessage(icon, "ObjectIcon");
            ++iconsLeaving_;
            co_await engine::Wait(0.1f);
            --iconsLeaving_;
            if (GameObject* still = ref.Get()) GameObject::Destroy(still);
        }
    }
    // With an icon to remove, the find is counted only here, after the 0.1 second wait; without
    // one it counts at once.
    hintTimeCount = 0;
    foundObjects += 1;
    if (foundObjects >= numberOfHiddenObjects) {
        PlayOnce(rightSound);
        WinLevel();
    } else {
        PlayOnce(findSound);
    }
}

// From here stopped turns away misses and further finds, and isPaused halts Update, until
// NextRound clears them.
void HiddenObjectsGame::WinLevel() {
    stopped = true;
    AddPoints();
    isPaused = true;
    ClearObjects();
    engine::Invoke(this, "NextRound", nextRoundDelay);
}

// The order matters: UpdateTimer returns early while stopped is set, and would see another
// time-out if timeLeft were not refilled first. Lifting isPaused last starts the countdown only
// when the new level is built.
void HiddenObjectsGame::NextRound() {
    if (currentRepetition >= totalRepetitions) {
        FinishGame();
        return;
    }
    stopped = false;
    timeLeft = timeLimit;
    UpdateTimer();
    BuildLevel();
    isPaused = false;
}

// Does nothing more than stop the level when there is no survival host.
void HiddenObjectsGame::EndSurvivalRun() {
    // No sound here: the time-out has played its own.
    stopped = true;
    if (GameHost* host = GameHost::Find(GameHost::Kind::Survival)) host->OnGameFailed();
}

void HiddenObjectsGame::TapBeside(GameObject* copy, Vec2 point) {
    // The objects under the point, the top-most first: the copy itself and what lies below it.
    std::vector<GameObject*> below;
    // Children are in drawing order, so stopping at copy collects it and all that lies beneath,
    // and the list is then read from its end.
    if (edgeTop) {
        for (auto& child : edgeTop->children()) {
            below.push_back(child.get());
            if (child.get() == copy) break;
        }
    }
    if (!below.empty() && below.back() == copy) {
        for (auto it = below.rbegin(); it != below.rend(); ++it) {
            GameObject* o = *it;
            auto* object = o->GetComponent<HiddenObject>();
            auto* picture = o->GetComponent<ObjectPicture>();
            const bool drawn = picture && picture->Covers(point);
            // A hidden copy is found by its picture or its circle. One already found falls to the
            // branch below and, where its picture covers the point, takes the tap like a decoy.
            if (object && object->isHidden && !object->isFound) {
                auto* circle = o->GetComponent<engine::CircleCollider2D>();
                if (drawn || (circle && circle->OverlapPoint(point))) {
                    object->OnTap();
                    return;
                }
            } else if (drawn) {
                return;  // a decoy: a tap on it does nothing
            }
        }
    }
    Miss(point);
}

// UpdateTimer runs at once, so a miss can end the level: with 1.5 seconds left and a cost of 2,
// the time-out comes now and timeLeft is set to 0.
void HiddenObjectsGame::Miss(Vec2 canvasPoint) {
    if (stopped) return;
    timeLeft -= timeLoss;
    UpdateTimer();
    // Marked where the finger landed, over the field and under the cover.
    AnswerFeedback::ShowMiss(gameObject(), canvasPoint);
    if (loadingLayer) loadingLayer->SetAsLastSibling();
}

void HiddenObjectsGame::ShowHint() {
    if (hintSound) {
        if (audioSource) audioSource->PlayOneShot(hintSound);
        else engine::Log::Warning("HiddenObjectsGame: the hint sound needs an audio source on the controller");
    }
    if (!edgeTop || hiddenKind < 0 || hiddenKind >= static_cast<int>(objectKinds.size())) return;
    const std::string wanted = objectKinds[hiddenKind].name + kClone;
    // Only the first child with the name gets the hint, the rearmost in drawing order. Icons
    // cannot match, since they live under topBar.
    for (auto& child : edgeTop->children()) {
        if (child->name() == wanted) {
            engine::SendMessage(child.get(), "ObjectHint");
            return;
        }
    }
}

// Every child of edgeTop is given a body and thrown, decoys and copies alike. Refs are kept
// because an object may be gone before DestroyLater reaches it.
void HiddenObjectsGame::ClearObjects() {
    if (!edgeTop) return;
    std::vector<engine::Ref<GameObject>> thrown;
    for (auto& child : edgeTop->children()) {
        GameObject* o = child.get();
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        // Drawn in world terms (y up, counter-clockwise); the body lives on the canvas's axes.
        const float vx = engine::Random::Range(objectFallSpeedX.min, objectFallSpeedX.max);
        const float vy = engine::Random::Range(objectFallSpeedY.min, objectFallSpeedY.max);
        // A drawn upward speed of 4 becomes -4 on the canvas, so the object rises first and the
        // positive gravity set below then pulls it down.
        body->SetVelocity({vx, -vy});
        body->SetAngularVelocity(-engine::Random::Range(objectRotateSpeed.min, objectRotateSpeed.max));
        thrown.emplace_back(o);
    }
    engine::Physics2D::gravity = {0, 9.81f};
    // The 3 seconds must stay shorter than nextRoundDelay, 4 by default: leftovers still under
    // edgeTop would be sorted, hinted at and listed along with the next level's objects.
    StartCoroutine(DestroyLater(std::move(thrown), 3));
}

// The list is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could outlive the caller's vector.
engine::Sequence HiddenObjectsGame::DestroyLater(std::vector<engine::Ref<GameObject>> objects, float seconds) {
    co_await engine::Wait(seconds);
    for (auto& ref : objects) {
        if (GameObject* o = ref.Get()) GameObject::Destroy(o);
    }
}

// These names are the ones used by senders and by Invoke, so renaming a method here means keeping
// its string in step. Any other message returns false.
bool HiddenObjectsGame::OnMessage(std::string_view name, const engine::MessageArg&) {
    if (name == "UpdateFoundObjects") StartCoroutine(UpdateFoundObjects());
    else if (name == "NextRound") NextRound();
    else return false;
    return true;
}

// The copies come in drawing order, the top-most last, which AutoplayMoves relies on when it walks
// them backwards.
std::vector<GameObject*> HiddenObjectsGame::HiddenCopies() const {
    std::vector<GameObject*> out;
    if (!edgeTop) return out;
    for (auto& child : edgeTop->children()) {
        auto* object = child->GetComponent<HiddenObject>();
        if (object && object->isHidden && !object->isFound) out.push_back(child.get());
    }
    return out;
}

// Offers one move at most, and none when the level is stopped or no suitable point is reachable.
std::vector<MiniGame::BotMove> HiddenObjectsGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    engine::Scene* scene = engine::SceneManager::Current();
    // The ray may strike a child of the target, so its parents are climbed as well. Without a
    // scene nothing is hit.
    auto hits = [&](GameObject* target, Vec2 point) {
        GameObject* hit = scene ? engine::Canvas::Raycast(*scene, point) : nullptr;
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
            // A copy at scale zero has not come in yet, and one whose centre is covered cannot be
            // tapped there; both are passed over.
            if (area && (*it)->transform()->localScale.x > 0 && hits(area, area->transform()->WorldRect().center())) {
                return {{area}};
            }
        }
        return {};
    }
    // A miss: a gap between four decoys that nothing covers.
    // (The spot lies beside the edges, in the same world units.)
    if (!missSpot || !HasEdges() || missSpot->parent() != edgeTop->parent()) return {};
    const Vec2 left = WorldCamera::WorldOf(edgeLeft), bottom = WorldCamera::WorldOf(edgeBottom);
    for (const Vec2 cell : HiddenObjectsRules::DecoyGrid(areaWidth, areaHeight, objectGap)) {
        // Half a step right and up from a cell is the middle of four: a cell at (0.2, 0) with a
        // gap of 1.2 gives (0.8, 0.6) from the corner.
        const Vec2 gap{left.x + cell.x + objectGap * 0.5f, bottom.y + cell.y + objectGap * 0.5f};
        const Vec2 at = WorldCamera::ToAnchored(gap);
        // No offset is taken off as in Place, because missSpot shares edgeTop's parent. It has to
        // be moved before the test, which casts at its centre.
        missSpot->transform()->SetAnchoredPosition(at);
        if (hits(missSpot, missSpot->transform()->WorldRect().center())) return {{missSpot}};
    }
    return {};
}

}  // namespace game
