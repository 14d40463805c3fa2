/*
 * Records lifecycle calls from Probe components and compares their order with what the engine
 * promises. Tests build objects in a World, advance it frame by frame and then compare the
 * journal, which is shared by all probes so that calls on different objects keep their relative
 * order. It is emptied before a test, and again in the middle of some to single out one step.
 * Other tests look at effects outside the journal: references emptied by destruction, sequences
 * ended by deactivation, placement after a change of parent and lookup of inactive objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "support/World.h"

using engine::GameObject;
using engine::Vec2;

namespace {

std::vector<std::string> gJournal;

// Writes each lifecycle call as "<object>:<call>".
class Probe : public engine::Component {
public:
    // The hooks run after the call has been noted, so whatever a hook sets off appears below its
    // caller in the journal. An empty hook is skipped.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { gJournal.push_back(gameObject()->name() + ":" + call); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The world is a member and is built before SetUp, so clearing here also removes anything
    // noted while it was made.
    void SetUp() override { gJournal.clear(); }
    testsupport::World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CallsComeInOrderThroughAWholeLife) {
    GameObject* a = nullptr;
    world.NewScene("Life", [&](engine::Scene&) {
        a = GameObject::Create("a");
        a->AddComponent<Probe>();
    });
    // Awake and OnEnable happen while the scene is built; Start waits for the first frame.
    EXPECT_EQ(gJournal, (Lines{"a:Awake", "a:OnEnable"}));

    world.Step(2);
    // Switching off and on again brings OnDisable and OnEnable but no second Awake or Start.
    a->SetActive(false);
    a->SetActive(true);
    // The object still gets its Update in the frame after this call; OnDisable and OnDestroy
    // follow at the end of that frame.
    GameObject::Destroy(a);
    world.Step();

    EXPECT_EQ(gJournal, (Lines{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update", "a:OnDisable", "a:OnEnable",
                               "a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesWhenFirstActivated) {
    world.NewScene("Sleep");
    GameObject* o = GameObject::Create("o");
    // This must come before AddComponent, since a component added to an active object wakes at
    // once.
    o->SetActive(false);
    o->AddComponent<Probe>();
    world.Step();
    EXPECT_TRUE(gJournal.empty());

    o->SetActive(true);
    world.Step();
    EXPECT_EQ(gJournal, (Lines{"o:Awake", "o:OnEnable", "o:Start", "o:Update"}));
}

TEST_F(LifecycleTest, SwitchingAComponentOffAndOnCallsItsHandlersAndAsksForAFrame) {
    world.NewScene("Enable");
    auto* probe = GameObject::Create("p")->AddComponent<Probe>();
    world.Step();
    gJournal.clear();

    // The request flag is cleared before each switch, so only SetEnabled can have raised it.
    engine::Redraw::Clear();
    probe->SetEnabled(false);
    EXPECT_TRUE(engine::Redraw::Requested()) << "a graphic switched off must leave the screen";
    world.Step();  // no Update while off
    engine::Redraw::Clear();
    probe->SetEnabled(true);
    EXPECT_TRUE(engine::Redraw::Requested());
    // Start is not repeated, and there is no Update because no frame runs after switching on.
    EXPECT_EQ(gJournal, (Lines{"p:OnDisable", "p:OnEnable"}));
}

TEST_F(LifecycleTest, AnObjectCreatedDuringUpdateStartsNextFrame) {
    world.NewScene("Spawn");
    auto* spawner = GameObject::Create("spawner")->AddComponent<Probe>();
    spawner->onUpdate = [](Probe& self) {
        // The lookup limits this to one child; without it every frame would add another.
        if (!self.gameObject()->Find("late")) GameObject::Create("late", self.gameObject())->AddComponent<Probe>();
    };

    // The new object wakes within the spawner's Update, but its Start and first Update are left
    // for the next frame.
    world.Step();
    EXPECT_EQ(gJournal, (Lines{"spawner:Awake", "spawner:OnEnable", "spawner:Start", "spawner:Update", "late:Awake",
                               "late:OnEnable"}));
    gJournal.clear();
    world.Step();
    // Pending Starts run before the frame's Updates, so late:Start comes ahead of the older
    // spawner's Update.
    EXPECT_EQ(gJournal, (Lines{"late:Start", "spawner:Update", "late:Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenRefsReadEmpty) {
    world.NewScene("Destroy");
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", doomed);
    engine::Ref<GameObject> doomedRef(doomed), childRef(child);
    engine::Ref<Probe> probeRef(child->AddComponent<Probe>());
    world.Step();

    bool stillThereInUpdate = false;
    auto* killer = GameObject::Create("killer")->AddComponent<Probe>();
    killer->onUpdate = [&](Probe&) {
        // This hook runs every frame, so it must stop once the reference has emptied.
        if (!doomedRef) return;
        GameObject::Destroy(doomedRef.Get());
        // Pointers taken in this frame stay good until it ends.
        stillThereInUpdate = doomedRef && childRef && doomed->IsDestroyPending() && doomed->Find("child") == child;
    };
    world.Step();

    EXPECT_TRUE(stillThereInUpdate);
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.scene().FindByPath("doomed"), nullptr);
    // Only the child carries a probe, so this line shows that destroying the parent destroys its
    // child as well.
    EXPECT_EQ(gJournal.back(), "child:OnDestroy");
}

// The flag is written after the wait, so it must outlive the sequence.
engine::Sequence SetAfter(float seconds, bool* flag) {
    co_await engine::Wait(seconds);
    *flag = true;
}

TEST_F(LifecycleTest, DeactivatingAnObjectEndsItsSequences) {
    world.NewScene("Seq");
    GameObject* o = GameObject::Create("o");
    auto* probe = o->AddComponent<Probe>();
    bool reached = false;
    probe->StartCoroutine(SetAfter(0.1f, &reached));
    ASSERT_EQ(engine::Sequences::RunningCount(probe), 1);

    // The sequence is ended, not paused: after reactivation 0.5 s pass, well beyond its 0.1 s
    // wait, and the flag stays false.
    o->SetActive(false);
    EXPECT_EQ(engine::Sequences::RunningCount(probe), 0);
    o->SetActive(true);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(reached);
}

TEST_F(LifecycleTest, ABuildScopeDefersAwakeUntilTheTreeIsBuilt) {
    world.NewScene("Build");
    bool sawChild = false;
    {
        // Waking is held back until this scope closes, so the inner braces matter: the journal is
        // empty before the closing one and filled after it.
        engine::BuildScope scope;
        GameObject* panel = GameObject::Create("panel");
        auto* probe = panel->AddComponent<Probe>();
        // Setting the hook after AddComponent works only because Awake is deferred. The label is
        // added later still, yet Awake finds it.
        probe->onAwake = [&](Probe& self) { sawChild = self.gameObject()->Find("label") != nullptr; };
        GameObject::Create("label", panel);
        EXPECT_TRUE(gJournal.empty());
    }
    EXPECT_EQ(gJournal, (Lines{"panel:Awake", "panel:OnEnable"}));
    EXPECT_TRUE(sawChild);

    // Outside a scope a component wakes at once.
    GameObject::Create("loose")->AddComponent<Probe>();
    EXPECT_EQ(gJournal.back(), "loose:OnEnable");
}

TEST_F(LifecycleTest, SetParentKeepsTheCanvasPlaceOnlyWhenAsked) {
    world.NewScene("Parent");
    GameObject* from = GameObject::Create("from");
    from->transform()->Place({0, 0}, {100, 100}, {200, 200});
    GameObject* to = GameObject::Create("to");
    to->transform()->Place({0, 0}, {500, 300}, {300, 300});
    // The scale makes the two cases differ in more than an offset. The kept object at (110, 120)
    // needs the local place (-195, -90) here, since (110 - 500) / 2 = -195 and (120 - 300) / 2 =
    // -90.
    to->transform()->SetLocalScale(2.0f);

    GameObject* kept = GameObject::Create("kept", from);
    kept->transform()->Place({0, 0}, {10, 20}, {50, 50});
    GameObject* moved = GameObject::Create("moved", from);
    moved->transform()->Place({0, 0}, {10, 20}, {50, 50});
    // Has to be read before the change of parent, as it is the place to be kept.
    const Vec2 before = kept->transform()->WorldPosition();

    kept->SetParent(to, true);
    moved->SetParent(to, false);

    const Vec2 after = kept->transform()->WorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_EQ(kept->parent(), to);
    // Without it the local placement stays and the object lands inside the new parent.
    EXPECT_EQ(moved->transform()->anchoredPosition, (Vec2{10, 20}));
    EXPECT_NEAR(moved->transform()->WorldPosition().x, 500 + 10 * 2, 1e-3);
    EXPECT_NEAR(moved->transform()->WorldPosition().y, 300 + 20 * 2, 1e-3);
}

TEST_F(LifecycleTest, FindByPathReachesInactiveChildrenButFindObjectOfTypeDoesNot) {
    world.NewScene("Find");
    GameObject* root = GameObject::Create("Canvas");
    GameObject* alert = GameObject::Create("Alert", root);
    GameObject* title = GameObject::Create("txtTitle", alert);
    title->AddComponent<Probe>();
    // Only the parent is switched off. The title below it counts as inactive too, although its own
    // state was never touched.
    alert->SetActive(false);

    // A path given to an object starts at its children, while a scene path starts with the name of
    // the root object.
    EXPECT_EQ(root->Find("Alert/txtTitle"), title);
    EXPECT_EQ(world.scene().FindByPath("Canvas/Alert/txtTitle"), title);
    EXPECT_EQ(root->Find("Alert/missing"), nullptr);
    EXPECT_EQ(root->Find("txtTitle"), nullptr);  // a path, not a search
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    alert->SetActive(true);
    EXPECT_NE(engine::FindObjectOfType<Probe>(), nullptr);
}

}  // namespace
