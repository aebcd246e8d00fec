/*
 * Exercises coroutines that belong to a component: when they start, what wakes them and what ends
 * them. StartCoroutine runs a routine up to its first wait, after which frames of 0.1 s resume it
 * once its wait is over. Stopping it, deactivating its object or destroying the object ends it
 * early. The routines write to local logs and counters, so the tests read progress straight from
 * those. A final test covers Event, whose handler list may change while it is being invoked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace
{
class CoroutineTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::ResetAll(); }
    void TearDown() override { Engine::ResetAll(); }
    static void Frames(int _n)
    {
        for (int i = 0; i < _n; ++i)
            Engine::Frame(0.1);
    }
};

// The log is held by reference, so it must stay alive for as long as the routine may be resumed.
Coroutine Waits(std::vector<std::string>& _log, bool _realtime)
{
    _log.push_back("start");
    if (_realtime)
        co_await WaitForSecondsRealtime(0.5f);
    else
        co_await WaitForSeconds(0.5f);
    _log.push_back("done");
}

TEST_F(CoroutineTest, StartRunsSynchronouslyToTheFirstWait)
{
    std::vector<std::string> log;
    auto* host = GameObject::Create("host")->AddComponent<MonoHost>();
    host->StartCoroutine(Waits(log, false));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(CoroutineTest, ScaledWaitsFreezeAtTimeScaleZeroButRealtimeWaitsRun)
{
    std::vector<std::string> scaled, real;
    auto* host = GameObject::Create("host")->AddComponent<MonoHost>();
    host->StartCoroutine(Waits(scaled, false));
    host->StartCoroutine(Waits(real, true));
    Time::SetTimeScale(0.0f);
    // The real-time wait of 0.5 s is long over, while the scaled one has gained nothing and still
    // needs its full 0.5 s.
    Frames(10); // one real second
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(real.size(), 2u);
    Time::SetTimeScale(1.0f);
    // 0.6 s, one frame more than the wait needs, so rounding in the sum cannot decide the result.
    Frames(6);
    EXPECT_EQ(scaled.size(), 2u);
}

TEST_F(CoroutineTest, NextFrameAndChildRoutines)
{
    std::vector<std::string> log;
    // A lambda coroutine reads its captures from the lambda object, not from its own frame, so the
    // lambda must be a named local that outlives the routine.
    auto child = [&]() -> Coroutine
    {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child done");
    };
    auto parent = [&]() -> Coroutine
    {
        co_await child();
        log.push_back("parent after child");
        // The log stops at three entries, so this wait is not met and the parent is still running
        // when it is stopped below.
        co_await WaitUntil([&] { return log.size() > 100; });
    };
    auto* host = GameObject::Create("host")->AddComponent<MonoHost>();
    auto handle = host->StartCoroutine(parent());
    // Awaiting a child runs it at once to its own first wait, inside StartCoroutine.
    EXPECT_EQ(log, std::vector<std::string>{"child"});
    Frames(1);
    // The parent goes on in the same frame in which the child ends; no extra frame is lost between
    // them.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent after child"}));
    EXPECT_TRUE(handle.IsRunning());
    host->StopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingDoesNot)
{
    int ticks = 0;
    auto loop = [&]() -> Coroutine
    {
        while (true)
        {
            ++ticks;
            co_await NextFrame{};
        }
    };
    GameObject* go = GameObject::Create("host");
    auto* host = go->AddComponent<MonoHost>();
    host->StartCoroutine(loop());
    host->SetEnabled(false);
    Frames(2);
    // One tick on starting and one for each of the two frames: disabling the component did not
    // stop it.
    EXPECT_EQ(ticks, 3);
    go->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(CoroutineScheduler::RunningCount(host), 0);
    // And none starts on an inactive object.
    Debug::ClearHistory();
    // The returned handle tests false when nothing was started.
    EXPECT_FALSE(host->StartCoroutine(loop()));
    EXPECT_TRUE(Debug::HistoryContains("inactive"));
}

TEST_F(CoroutineTest, EndOfFrameRunsAfterTheFrameAndRoutinesDieWithTheirOwner)
{
    std::vector<std::string> log;
    auto eof = [&]() -> Coroutine
    {
        co_await WaitForEndOfFrame{};
        log.push_back(std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        log.push_back(std::to_string(Time::frameCount()));
    };
    GameObject* go = GameObject::Create("host");
    go->AddComponent<MonoHost>()->StartCoroutine(eof());
    Frames(2);
    // The first wait ends within the first frame, not the one after it, and the second wait takes
    // one further frame.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));

    auto forever = [&]() -> Coroutine
    {
        while (true)
            co_await NextFrame{};
    };
    go->GetComponent<MonoHost>()->StartCoroutine(forever());
    // The routine is still waiting when its object is destroyed; after one frame the scheduler
    // must hold no routine for any owner.
    Destroy(go);
    Frames(1);
    EXPECT_EQ(CoroutineScheduler::RunningCount(), 0);
}

TEST_F(CoroutineTest, ConditionsOwningSharedStateAreReleasedOnce)
{
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    bool done = false;
    auto r = [&](std::shared_ptr<bool> _flag) -> Coroutine
    {
        // Both conditions own a copy of the pointer, in addition to the routine's parameter. A
        // copy that is leaked or released twice would upset the count checked through the weak
        // pointer.
        auto set = [_flag] { return *_flag; };
        auto unset = [_flag] { return !*_flag; };
        co_await WaitUntil(set);
        co_await WaitWhile(unset);
        done = true;
    };
    auto* host = GameObject::Create("host")->AddComponent<MonoHost>();
    host->StartCoroutine(r(flag));
    // The flag is false, so the first wait holds. Once it is true the first wait ends, and the
    // second has nothing to wait for because unset is already false.
    Frames(2);
    *flag = true;
    Frames(2);
    EXPECT_TRUE(done);
    flag.reset();
    Frames(1);
    // The test has dropped its own pointer, so expiry means the finished routine kept none.
    EXPECT_TRUE(watch.expired());
    // A routine stopped while it waits lets go of its condition too.
    auto again = std::make_shared<bool>(false);
    std::weak_ptr<bool> watchAgain = again;
    auto handle = host->StartCoroutine(r(again));
    // Leaves the routine as the sole owner, so stopping it must release the condition at once,
    // with no frame run in between.
    again.reset();
    host->StopCoroutine(handle);
    EXPECT_TRUE(watchAgain.expired());
}

struct Countdown : CustomYieldInstruction
{
    int left = 3;
    // Counts its polls: 3 becomes 2, then 1, both still waiting, and the third poll reaches 0 and
    // ends the wait.
    bool keepWaiting() override { return --left > 0; }
};

TEST_F(CoroutineTest, CustomWaitsArePolledEveryFrameEvenAtTimeScaleZero)
{
    Countdown wait;
    bool done = false;
    auto r = [&]() -> Coroutine
    {
        co_await wait;
        done = true;
    };
    Time::SetTimeScale(0.0f);
    GameObject::Create("host")->AddComponent<MonoHost>()->StartCoroutine(r());
    // Two frames leave the wait at 1 and the third ends it, so starting the routine does not
    // itself use up a poll.
    Frames(2);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST(EventTest, HandlersMayRemoveThemselvesAndOthersDuringInvoke)
{
    Event<int> e;
    std::vector<std::string> log;
    int self = 0, other = 0;
    // The handler captures self and other by reference because their ids are assigned only after
    // Add returns; both are set before the first Invoke.
    self = e.Add(
        [&](int v)
        {
            log.push_back("self " + std::to_string(v));
            e.Remove(self);
            e.Remove(other);
        });
    other = e.Add([&](int) { log.push_back("other"); });
    // A handler added during an Invoke waits for the next one, so "added" is missing after the
    // first call and appears once after the second, which adds another in turn.
    e.Add([&](int) { e.Add([&](int) { log.push_back("added"); }); });
    e.Invoke(1);
    // "other" was removed before its turn came, so it is skipped even though this Invoke had
    // already begun.
    EXPECT_EQ(log, std::vector<std::string>{"self 1"});
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "added"}));
    int owner = 0;
    e.Add([&](int) {}, &owner);
    // The count also covers the handlers added without an owner; RemoveAll must take away just the
    // one tagged with this address.
    std::size_t before = e.Count();
    e.RemoveAll(&owner);
    EXPECT_EQ(e.Count(), before - 1);
}
} // namespace
