/*
 * Runs a frame as a fixed sequence of engine steps and registered systems, and handles focus,
 * pause, quitting and teardown around it. Systems, hooks and flags share one state object, while
 * the quit request is a separate atomic that a signal handler can set. Frame does not look at that
 * request: the calling loop has to check QuitRequested and call Shutdown. Shutdown notifies the
 * objects, stops the workers and then resets everything.
 */
#include "engine/core/Engine.h"

#include <atomic>
#include <csignal>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine
{
namespace
{
struct System
{
    FramePhase phase;
    std::string name;
    std::function<void()> run;
};

struct EngineState
{
    std::vector<System> systems;
    std::vector<std::function<void()>> resetHooks;
    std::vector<std::function<void()>> workerStopHooks;
    bool focus = true;
    bool paused = false;
    bool quitting = false;
    bool shutDown = false;
};

// Apart from the rest: a signal handler sets it.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit flag is set from a signal handler");

extern "C" void QuitOnSignal(int)
{
    quitRequested.store(true);
}

EngineState& State()
{
    static EngineState s;
    return s;
}

void RunPhase(FramePhase _phase)
{
    auto& systems = State().systems;
    // Systems of the same phase run in the order they were added.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i].phase == _phase)
            systems[i].run();
}
} // namespace

void Engine::Frame(double _unscaledDeltaSeconds)
{
    // While paused the whole frame is skipped: time stands still, and queued main-thread work
    // waits as well.
    if (State().paused)
        return;
    Time::Advance(_unscaledDeltaSeconds);
    RunPhase(FramePhase::Input);
    MainThreadQueue::RunPending();
    RunPhase(FramePhase::SceneLoading);
    RunPhase(FramePhase::AssetLoading);
    ObjectLifetime::RunStarts();
    ObjectLifetime::RunUpdates();
    // Timed routines resume after the updates and before the late updates, so late updates see
    // what the routines changed in this frame.
    CoroutineScheduler::Tick();
    RunPhase(FramePhase::Animation);
    ObjectLifetime::RunLateUpdates();
    RunPhase(FramePhase::Render);
    // Must follow Render, since WaitForEndOfFrame promises to resume once the frame has been
    // drawn.
    CoroutineScheduler::TickEndOfFrame();
    ObjectLifetime::Collect();
    RunPhase(FramePhase::EndFrame);
}

void Engine::AddSystem(FramePhase _phase, std::string _name, std::function<void()> _system)
{
    State().systems.push_back(System{_phase, std::move(_name), std::move(_system)});
}

void Engine::AddResetHook(std::function<void()> _hook)
{
    State().resetHooks.push_back(std::move(_hook));
}

void Engine::ResetAll()
{
    CoroutineScheduler::Reset();
    ObjectLifetime::DestroyEverything();
    // Repeated so that a routine started while the objects were being destroyed does not survive
    // the reset.
    CoroutineScheduler::Reset();
    MainThreadQueue::Clear();
    Time::Reset();
    Random::Reset();
    Clock::Reset();
    CultureInfo::Reset();
    GameObject::SetCreationScene(0);
    // The flags return to their initial values, but the registered systems and hooks are kept, so
    // the engine can run again without registering them anew.
    State().focus = true;
    State().paused = false;
    State().quitting = false;
    State().shutDown = false;
    quitRequested.store(false);
    // Copy: a hook may register further hooks on first use.
    auto hooks = State().resetHooks;
    // A hook added during this loop first runs at the next reset.
    for (auto& hook : hooks)
        hook();
}

void Engine::SendApplicationFocus(bool _hasFocus)
{
    State().focus = _hasFocus;
    ObjectLifetime::SendFocus(_hasFocus);
}

void Engine::SendApplicationPause(bool _paused)
{
    // Set before the objects are told, so IsPaused already gives the new value inside their
    // callbacks.
    State().paused = _paused;
    ObjectLifetime::SendPause(_paused);
}

bool Engine::HasFocus()
{
    return State().focus;
}
bool Engine::IsPaused()
{
    return State().paused;
}
void Engine::RequestQuit()
{
    quitRequested.store(true);
}
bool Engine::QuitRequested()
{
    return quitRequested.load();
}

void Engine::QuitOnSignals()
{
    struct sigaction action = {};
    action.sa_handler = QuitOnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read of a script gives up, so the run ends in order at once.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Engine::AddWorkerStopHook(std::function<void()> _hook)
{
    State().workerStopHooks.push_back(std::move(_hook));
}

void Engine::SendQuitting()
{
    EngineState& s = State();
    if (s.quitting)
        return;
    // Set before the notifications, so a callback that calls SendQuitting again returns at once.
    s.quitting = true;
    // Only real changes are sent: an application that has already lost focus and is paused gets
    // neither message.
    if (s.focus)
        SendApplicationFocus(false);
    if (!s.paused)
        SendApplicationPause(true);
}

void Engine::Shutdown()
{
    EngineState& s = State();
    if (s.shutDown)
        return;
    SendQuitting();
    // Set before the hooks run, so a stop hook that calls Shutdown doesn't start it a second time.
    s.shutDown = true;
    // The hooks run from a copy, so one that registers another doesn't disturb the loop.
    auto stops = s.workerStopHooks;
    for (auto& stop : stops)
        stop();
    // Objects next, while the services and the lists they leave on destruction still exist; then the
    // services themselves through their reset hooks.
    ResetAll();
    // ResetAll has just cleared both flags; setting them again makes a later Shutdown or
    // SendQuitting do nothing.
    s.quitting = true;
    s.shutDown = true;
}

std::vector<GameObject*> Engine::RootObjects()
{
    return ObjectLifetime::Roots();
}
std::vector<GameObject*> Engine::AllObjects()
{
    return GameObject::AllObjects();
}
std::size_t Engine::ObjectCount()
{
    return ObjectLifetime::Objects().size();
}

} // namespace engine
