/*
 * Records the order in which the engine calls a behaviour's lifecycle methods and compares it with
 * the expected list. Probes append their tag and the callback name to one shared list, and tests
 * drive the engine by creating, switching and destroying objects and running frames. The engine's
 * objects are global, so they are cleared around each test. Destruction, activation batches,
 * lookup by path and transforms are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace
{
// Lives outside the probes, so callbacks logged while a probe is being destroyed can still be read
// afterwards.
std::vector<std::string> calls;

// Writes one entry per callback. The tag tells several probes apart in the shared list, and the
// optional hook lets a test change the scene in the middle of an update.
class Probe : public Behaviour
{
public:
    // A lower order runs earlier; the default of 0 sits between the negative and positive orders
    // used below.
    explicit Probe(std::string _tag, int _order = 0) : Behaviour(_order), tag(std::move(_tag)) {}
    std::string tag;
    std::function<void(Probe*)> onUpdate;

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override
    {
        // Logged before the hook runs, so the entry is there even if the hook destroys this
        // object.
        calls.push_back(tag + ".Update");
        if (onUpdate)
            onUpdate(this);
    }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset comes before the clear, so anything logged while old objects are torn down does
        // not count in the new test.
        Engine::ResetAll();
        calls.clear();
    }
    void TearDown() override { Engine::ResetAll(); }
};

using Strings = std::vector<std::string>;

struct LifecycleCase
{
    const char* name;
    std::function<void()> act;
    Strings expected;
};

// Each case starts from an empty engine and compares the complete list, so an extra callback fails
// just like a missing one.
TEST_F(LifecycleTest, OrderOfCallbacksInCommonSituations)
{
    std::vector<LifecycleCase> cases = {
        {"created active",
         []
         {
             GameObject::Create("a")->AddComponent<Probe>("a");
             Engine::Frame(1.0 / 60);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"created inactive then activated",
         []
         {
             GameObject* go = GameObject::Create("b");
             go->SetActive(false);
             go->AddComponent<Probe>("b");
             Engine::Frame(1.0 / 60);
             // A marker in the list: with nothing before it, the first frame made no callbacks at
             // all on the inactive object, not even Awake.
             calls.push_back("--activate");
             go->SetActive(true);
             Engine::Frame(1.0 / 60);
         },
         {"--activate", "b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}},
        {"destroyed during its own Update",
         []
         {
             Probe* p = GameObject::Create("c")->AddComponent<Probe>("c");
             // Destroying in Update takes the object out of the rest of the frame: LateUpdate is
             // missing, and OnDisable comes before OnDestroy. The second frame must add nothing.
             p->onUpdate = [](Probe* self) { Destroy(self->gameObject()); };
             Engine::Frame(1.0 / 60);
             Engine::Frame(1.0 / 60);
         },
         {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnDestroy"}},
        {"parent deactivated",
         []
         {
             GameObject* parent = GameObject::Create("p");
             GameObject::Create("child", parent->transform())->AddComponent<Probe>("child");
             Engine::Frame(1.0 / 60);
             // Drops the start-up entries, so what remains is the effect of switching off the
             // parent: one OnDisable and no further updates.
             calls.clear();
             parent->SetActive(false);
             Engine::Frame(1.0 / 60);
         },
         {"child.OnDisable"}},
    };
    for (auto& c : cases)
    {
        Engine::ResetAll();
        calls.clear();
        c.act();
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

// The negative order wins although its probes were created later, and the two with equal order
// keep the order of their creation.
TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder)
{
    GameObject::Create("x")->AddComponent<Probe>("late", 10);
    GameObject::Create("y")->AddComponent<Probe>("first", -5);
    GameObject::Create("z")->AddComponent<Probe>("second", -5);
    Engine::Frame(1.0 / 60);
    Strings updates;
    for (auto& c : calls)
        if (c.ends_with(".Update"))
            updates.push_back(c);
    EXPECT_EQ(updates, (Strings{"first.Update", "second.Update", "late.Update"}));
}

// The live list is walked in place: what an Update changes must neither be lost nor visited twice.
TEST_F(LifecycleTest, ChangesMadeDuringUpdateTakeEffectSafely)
{
    // Order -1 puts this probe ahead of the ones with order 0, so its changes hit probes that have
    // not had their turn in this frame.
    Probe* first = GameObject::Create("a")->AddComponent<Probe>("first", -1);
    Probe* skipped = GameObject::Create("b")->AddComponent<Probe>("skipped");
    Probe* toggled = GameObject::Create("c")->AddComponent<Probe>("toggled");
    Probe* gone = GameObject::Create("d")->AddComponent<Probe>("gone");
    Engine::Frame(1.0 / 60);
    // One probe is switched off, one is switched off and on again, one is destroyed at once, and a
    // new one joins with an earlier order than the probe now running.
    first->onUpdate = [&](Probe*)
    {
        skipped->SetEnabled(false);
        toggled->SetEnabled(false);
        toggled->SetEnabled(true);
        DestroyImmediate(gone->gameObject());
        GameObject::Create("e")->AddComponent<Probe>("joined", -2);
        first->onUpdate = nullptr;
    };
    calls.clear();
    Engine::Frame(1.0 / 60);
    Strings updates;
    for (auto& c : calls)
        if (c.ends_with(".Update"))
            updates.push_back(c);
    // The toggled probe must run exactly once. The new one belongs before "first", whose turn has
    // already begun, so it waits for the next frame.
    EXPECT_EQ(updates, (Strings{"first.Update", "toggled.Update"}));
    calls.clear();
    Engine::Frame(1.0 / 60);
    updates.clear();
    for (auto& c : calls)
        if (c.ends_with(".Update"))
            updates.push_back(c);
    // Now the new probe takes its sorted place at the front, and the disabled and destroyed ones
    // stay away.
    EXPECT_EQ(updates, (Strings{"joined.Update", "first.Update", "toggled.Update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("child");
    // A handle tests false as soon as its object is marked for destruction, even when a parent was
    // the one destroyed.
    Handle<GameObject> handle(child);
    Destroy(parent);
    // Gone for the game at once, but not yet torn down.
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.OnDestroy"), 0);
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.OnDestroy"), 1);
    // The child goes with its parent, so nothing may be left behind.
    EXPECT_EQ(Engine::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ActivationBatchWakesEverythingAfterTheWholeTreeExists)
{
    GameObject* root = nullptr;
    {
        ActivationBatch batch;
        root = GameObject::Create("root");
        root->AddComponent<Probe>("root");
        GameObject::Create("leaf", root->transform())->AddComponent<Probe>("leaf");
        // Without the batch each probe would wake as it is added, before its children exist.
        EXPECT_TRUE(calls.empty());
    }
    // The parent wakes first, and each object gets Awake and OnEnable together before the next one
    // starts.
    EXPECT_EQ(calls, (Strings{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
}

TEST_F(LifecycleTest, FindByPathSeesOnlyActiveObjects)
{
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* menu = GameObject::Create("MainMenu", canvas->transform());
    GameObject* button = GameObject::Create("PlayButton", menu->transform());
    EXPECT_EQ(GameObject::Find("Canvas/MainMenu/PlayButton"), button);
    EXPECT_EQ(button->Path(), "Canvas/MainMenu/PlayButton");
    menu->SetActive(false);
    // The button was not switched off itself; an inactive ancestor is enough to hide it from the
    // search.
    EXPECT_EQ(GameObject::Find("Canvas/MainMenu/PlayButton"), nullptr);
    // The search begins with the object itself, so it returns the canvas's own transform and not a
    // child's.
    EXPECT_EQ(canvas->GetComponentInChildren<Transform>(true), canvas->transform());
}

TEST(TransformTest, WorldAndLocalPositionsRoundTrip)
{
    // This test has no fixture, so it clears the engine itself at both ends.
    Engine::ResetAll();
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 5});
    Vector3 world = child->transform()->position();
    // A quarter turn about y carries the child's +z onto +x, so 5 units ahead become 5 along x,
    // and the parent's 10 make 15.
    EXPECT_NEAR(world.x, 15.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    Vector3 back = parent->transform()->InverseTransformPoint(world);
    EXPECT_NEAR(back.z, 5.0f, 1e-4f);
    EXPECT_NEAR(parent->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    // Keeping the world pose when re-parenting to the root.
    child->transform()->SetParent(nullptr, true);
    // If the local position were kept instead, the child would now be at x = 0.
    EXPECT_NEAR(child->transform()->position().x, 15.0f, 1e-4f);
    Engine::ResetAll();
}
} // namespace
