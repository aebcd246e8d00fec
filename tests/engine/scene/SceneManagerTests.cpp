/*
 * Checks the order and timing of scene loads and unloads. The fixture writes small scene files
 * whose roots carry a SceneProbe, and adds handlers to the scene manager's events; probes and
 * handlers append to one shared list, so a test can compare the whole sequence with the one it
 * expects. Direct loads finish inside the call, while asynchronous operations move on only as Step
 * runs engine frames. Tests clear the list after their preparation so that just the events of
 * interest remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/reflect/TempDataFolder.h"

using namespace engine;

namespace
{
// Global because the probes are created by the scene loader and have no way to reach the fixture.
std::vector<std::string> events;

// Records when it wakes and which scene it woke in.
class SceneProbe : public Behaviour
{
protected:
    void Awake() override { events.push_back("Awake " + gameObject()->name + " in " + SceneName()); }
    void OnDestroy() override { events.push_back("Destroy " + gameObject()->name); }

private:
    // An object holds the handle of its scene, so a Scene value is built from it to ask for the
    // name.
    std::string SceneName() const { return Scene(gameObject()->scene()).name(); }
};

ComponentRegistration<SceneProbe> probeRegistration("SceneProbe");

// Builds a scene file with one probe object per name, in the given order; a comma goes before each
// object except the first. The names are pasted in without escaping, so they must hold no quotes
// or backslashes.
std::string SceneWith(const std::vector<std::string>& _roots)
{
    std::string objects;
    for (const std::string& name : _roots)
        objects += (objects.empty() ? "" : ",") + std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "SceneProbe"}]})";
    return R"({"objects": [)" + objects + "]}";
}

std::vector<std::string> RootNames(Scene _scene)
{
    std::vector<std::string> names;
    for (GameObject* root : _scene.GetRootGameObjects())
        names.push_back(root->name);
    return names;
}

class SceneManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        events.clear();
        // The position in this list is the build index: Boot 0, Menu 1, Garage 2. Track1Night has
        // a file but is left out, so that a scene without an index can be tested too.
        data.Write("Scenes/BuildScenes.json", R"({"scenes": ["Boot", "Menu", "Garage"]})");
        data.Write("Scenes/Boot.scene.json", SceneWith({"BootRoot"}));
        data.Write("Scenes/Menu.scene.json", SceneWith({"Canvas", "GameManager"}));
        data.Write("Scenes/Garage.scene.json", SceneWith({"Garage"}));
        data.Write("Scenes/Track1Night.scene.json", SceneWith({"Track"}));
        // Added after the reset and anew for each test. Handlers left over from an earlier test
        // would record events twice.
        SceneManager::sceneLoaded.Add(
            [](Scene _s, LoadSceneMode _m) {
                events.push_back("loaded " + _s.name() +
                                 (_m == LoadSceneMode::Single ? " single" : " additive"));
            });
        SceneManager::sceneUnloaded.Add([](Scene _s) { events.push_back("unloaded " + _s.name()); });
        SceneManager::activeSceneChanged.Add(
            [](Scene _old, Scene _new) { events.push_back("active " + _old.name() + " -> " + _new.name()); });
    }
    void TearDown() override { Engine::ResetAll(); }

    // Runs frames of a fixed 1/60 second, so results do not depend on the real clock.
    static void Step(int _frames = 1)
    {
        for (int i = 0; i < _frames; ++i)
            Engine::Frame(1.0 / 60.0);
    }

    TempDataFolder data;
};

TEST_F(SceneManagerTest, SingleLoadsReplaceEverythingButSurvivorsAdditiveLoadsAdd)
{
    Scene boot = SceneManager::LoadScene(0);
    ASSERT_TRUE(boot.IsValid());
    EXPECT_EQ(boot.name(), "Boot");
    EXPECT_EQ(boot.buildIndex(), 0);
    GameObject* keeper = GameObject::Create("Addressables Manager");
    DontDestroyOnLoad(keeper);
    // Created while Boot is active, so it belongs to Boot and must go with it, unlike the keeper.
    // Neither has a probe, so they leave no trace in the event list.
    GameObject* loose = GameObject::Create("Loose");
    EXPECT_EQ(loose->scene(), boot.handle());
    events.clear();

    Scene menu = SceneManager::LoadScene("Menu", LoadSceneMode::Single);
    // The old scene is destroyed and unloaded before the new one wakes. The active scene changes
    // after the Awake calls, and the loaded event comes last, when handlers can count on both.
    EXPECT_EQ(events, (std::vector<std::string>{"Destroy BootRoot", "unloaded Boot", "Awake Canvas in Menu",
                                                "Awake GameManager in Menu", "active Boot -> Menu",
                                                "loaded Menu single"}));
    EXPECT_FALSE(boot.isLoaded());
    EXPECT_EQ(boot.name(), "Boot"); // a kept value still knows what it was
    EXPECT_TRUE(loose->IsDestroyed());
    EXPECT_FALSE(keeper->IsDestroyed());
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(menu.buildIndex(), 1);

    Scene track = SceneManager::LoadScene("Track1Night", LoadSceneMode::Additive);
    // Not being in the build list does not prevent a load by name; the index is then -1.
    EXPECT_EQ(track.buildIndex(), -1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), menu); // additive loads leave the active scene alone
    EXPECT_EQ(RootNames(menu), (std::vector<std::string>{"Canvas", "GameManager"}));
    EXPECT_EQ(RootNames(track), (std::vector<std::string>{"Track"}));
    // New objects join the active scene.
    EXPECT_EQ(GameObject::Create("Spawned")->scene(), menu.handle());
    ASSERT_TRUE(SceneManager::SetActiveScene(track));
    EXPECT_EQ(GameObject::Create("Car")->scene(), track.handle());

    // Index 2 is Garage. A single load removes both open scenes, not just the active one, and the
    // keeper survives a second time.
    SceneManager::LoadScene(2, LoadSceneMode::Single);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(menu.isLoaded());
    EXPECT_FALSE(track.isLoaded());
    EXPECT_FALSE(keeper->IsDestroyed());
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
    EXPECT_NE(GameObject::Find("Garage"), nullptr);

    // A load that finds no scene returns an invalid value and must not unload what is there, so
    // the count stays 1.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());
    EXPECT_FALSE(SceneManager::LoadScene(9).IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesAfterItsLatencyWithProgressAndCallbacks)
{
    SceneManager::LoadScene("Menu");
    // Set after Menu is loaded, so the frames counted below belong to the asynchronous load.
    SceneManager::SetLoadLatencyFrames(3);
    // Lets the time since the last load rise above zero; otherwise the zero at the end of the test
    // would prove nothing.
    Step(5);
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.0f);
    events.clear();

    AsyncOperation* op = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    int completedAt = -1;
    op->completed.Add(
        [&](AsyncOperation* _op)
        {
            EXPECT_EQ(_op, op);
            completedAt = Time::frameCount();
        });
    int requestedAt = Time::frameCount();
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    std::vector<float> progress;
    // The bound of ten frames keeps the test from hanging if the operation never completes.
    while (!op->isDone() && Time::frameCount() < requestedAt + 10)
    {
        Step();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(completedAt, requestedAt + 3);
    ASSERT_EQ(progress.size(), 3u);
    // Loading fills the first 0.9 in even parts: after one of three frames 0.9 * 1/3 = 0.3, after
    // two 0.6. The last frame also activates the scene and goes straight to 1.
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    EXPECT_EQ(progress[2], 1.0f);
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(events, (std::vector<std::string>{"Awake Garage in Garage", "loaded Garage additive"}));
    // An additive load restarts this clock as well.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);

    // A handler added after the end runs at once.
    bool late = false;
    op->OnCompleted([&](AsyncOperation*) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(SceneManagerTest, OperationsRunOneAtATimeInPriorityThenRequestOrder)
{
    SceneManager::LoadScene("Menu");
    events.clear();
    std::vector<std::string> done;
    AsyncOperation* garage = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    AsyncOperation* track = SceneManager::LoadSceneAsync("Track1Night", LoadSceneMode::Additive);
    AsyncOperation* boot = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
    // Boot was requested last, but its higher priority puts it first. Setting it after the request
    // still counts, as no frame has run yet.
    boot->priority = 4;
    garage->completed.Add([&](AsyncOperation*)
                          { done.push_back("Garage@" + std::to_string(Time::frameCount())); });
    track->completed.Add([&](AsyncOperation*)
                         { done.push_back("Track@" + std::to_string(Time::frameCount())); });
    boot->completed.Add([&](AsyncOperation*)
                        { done.push_back("Boot@" + std::to_string(Time::frameCount())); });
    int f = Time::frameCount();
    Step(4);
    // One operation finishes per frame: Boot at f + 1, then Garage and Track in the order of their
    // requests. The fourth step adds nothing more.
    EXPECT_EQ(done,
              (std::vector<std::string>{"Boot@" + std::to_string(f + 1), "Garage@" + std::to_string(f + 2),
                                        "Track@" + std::to_string(f + 3)}));
    // Menu plus the three additive scenes.
    EXPECT_EQ(SceneManager::sceneCount(), 4);
}

TEST_F(SceneManagerTest, ActivationHeldBackWaitsAtNinetyPercentAndBlocksTheQueue)
{
    SceneManager::LoadScene("Menu");
    AsyncOperation* garage = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    // Must be set before the next frame, or the load would complete in it.
    garage->allowSceneActivation = false;
    AsyncOperation* track = SceneManager::LoadSceneAsync("Track1Night", LoadSceneMode::Additive);
    // Five frames would be plenty for both loads. Garage stops at 0.9, and Track cannot pass it in
    // the queue.
    Step(5);
    EXPECT_FALSE(garage->isDone());
    EXPECT_FLOAT_EQ(garage->progress(), 0.9f);
    EXPECT_FALSE(track->isDone());
    // Until activation the scene cannot be found by name.
    EXPECT_FALSE(SceneManager::GetSceneByName("Garage").IsValid());
    garage->allowSceneActivation = true;
    // One frame finishes the released load; the next in the queue gets its turn in the frame
    // after.
    Step();
    EXPECT_TRUE(garage->isDone());
    EXPECT_FALSE(track->isDone());
    Step();
    EXPECT_TRUE(track->isDone());
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsAndMovesTheActiveScene)
{
    Scene menu = SceneManager::LoadScene("Menu");
    Scene garage = SceneManager::LoadScene("Garage", LoadSceneMode::Additive);
    SceneManager::SetActiveScene(garage);
    // A Handle turns false once its object is destroyed, so it can still be tested after the
    // unload. The car joins Garage because that scene is active.
    Handle<GameObject> car = GameObject::Create("Car");
    events.clear();

    AsyncOperation* op = SceneManager::UnloadSceneAsync("Garage");
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(car); // nothing happens inside the call
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FALSE(car);
    // The active scene moves on only after the old one is gone, so a handler sees Garage as the
    // previous scene when it is already unloaded.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Destroy Garage", "unloaded Garage", "active Garage -> Menu"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_FALSE(garage.isLoaded());
    // New objects must not go to the scene that was removed, so the creation scene moves along
    // with the active one.
    EXPECT_EQ(GameObject::CreationScene(), menu.handle());
}

TEST_F(SceneManagerTest, ImpossibleOperationsCompleteAsFailedInsteadOfReturningNothing)
{
    SceneManager::LoadScene("Menu");
    // Three reasons to fail: a scene without a file, a scene that exists but is not loaded, and
    // the only loaded scene. The caller still gets an operation to wait on and learns of the
    // failure from failed().
    AsyncOperation* missing = SceneManager::LoadSceneAsync("Track9Moon");
    AsyncOperation* notLoaded = SceneManager::UnloadSceneAsync("Garage");
    AsyncOperation* last = SceneManager::UnloadSceneAsync("Menu");
    ASSERT_TRUE(missing && notLoaded && last);
    // One frame for each queued operation.
    Step(3);
    for (AsyncOperation* op : {missing, notLoaded, last})
    {
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
    }
    // The only scene stays.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    EXPECT_TRUE(Debug::HistoryContains("Track9Moon"));
}

// A routine that waits for a load and then for one more frame, noting the frame number after each
// wait.
class Waiter : public Behaviour
{
public:
    std::vector<std::string> log;
    Coroutine LoadAndActivate()
    {
        AsyncOperation* op = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
        // Resumes in the same frame in which the load completes, so the first entry reads start +
        // 1; NextFrame then puts the second at start + 2.
        co_await *op;
        log.push_back("loaded at " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        SceneManager::SetActiveScene(SceneManager::GetSceneByName("Garage"));
        log.push_back("active at " + std::to_string(Time::frameCount()));
    }
};

TEST_F(SceneManagerTest, ARoutineCanWaitForALoad)
{
    SceneManager::LoadScene("Menu");
    // The waiter sits on an object of Menu. The load is additive, so Menu and the running routine
    // outlive it; a single load would destroy both.
    auto* waiter = GameObject::Find("GameManager")->AddComponent<Waiter>();
    Step();
    int start = Time::frameCount();
    waiter->StartCoroutine(waiter->LoadAndActivate());
    Step(4);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"loaded at " + std::to_string(start + 1),
                                                     "active at " + std::to_string(start + 2)}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garage");
}

TEST_F(SceneManagerTest, ABrokenBuildListIsADataError)
{
    data.Write("Scenes/BuildScenes.json", R"({"scenes": ["Boot", 3], "extra": true})");
    // SetUp has already reset the engine with the good list in place, so it is reset again after
    // the file changes to make sure the new text is read.
    Engine::ResetAll();
    // The 3 is not a scene name but still takes up its place, so the count is 2 and later entries
    // would keep their indices. The bad entry and the unknown key "extra" make the two errors.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::SceneNameOfBuildIndex(0), "Boot");
    EXPECT_EQ(DataErrors::Count(), 2u);
}

} // namespace
