#include "engine/core/Engine.h"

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
    bool focus = true;
    bool quit = false;
};

EngineState& State()
{
    static EngineState s;
    return s;
}

void RunPhase(FramePhase _phase)
{
    auto& systems = State().systems;
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i].phase == _phase)
            systems[i].run();
}
} // namespace

void Engine::Frame(double _unscaledDeltaSeconds)
{
    Time::Advance(_unscaledDeltaSeconds);
    RunPhase(FramePhase::Input);
    MainThreadQueue::RunPending();
    RunPhase(FramePhase::SceneLoading);
    RunPhase(FramePhase::AssetLoading);
    ObjectLifetime::RunStarts();
    ObjectLifetime::RunUpdates();
    CoroutineScheduler::Tick();
    RunPhase(FramePhase::Animation);
    ObjectLifetime::RunLateUpdates();
    RunPhase(FramePhase::Render);
    CoroutineScheduler::TickEndOfFrame();
    ObjectLifetime::Collect();
    RunPhase(FramePhase::EndFrame);
}

void Engine::AddSystem(FramePhase _phase, std::string _name, std::function<void()> _system)
{
    State().systems.push_back(System{_phase, std::move(_name), std::move(_system)});
}

void Engine::AddResetHook(std::function<void()> _hook) { State().resetHooks.push_back(std::move(_hook)); }

void Engine::ResetAll()
{
    CoroutineScheduler::Reset();
    ObjectLifetime::DestroyEverything();
    CoroutineScheduler::Reset();
    MainThreadQueue::Clear();
    Time::Reset();
    Random::Reset();
    Clock::Reset();
    CultureInfo::Reset();
    GameObject::SetCreationScene(0);
    State().focus = true;
    State().quit = false;
    // Copy: a hook may register further hooks on first use.
    auto hooks = State().resetHooks;
    for (auto& hook : hooks)
        hook();
}

void Engine::SendApplicationFocus(bool _hasFocus)
{
    State().focus = _hasFocus;
    ObjectLifetime::SendFocus(_hasFocus);
}

void Engine::SendApplicationPause(bool _paused) { ObjectLifetime::SendPause(_paused); }

bool Engine::HasFocus() { return State().focus; }
void Engine::RequestQuit() { State().quit = true; }
bool Engine::QuitRequested() { return State().quit; }

std::vector<GameObject*> Engine::RootObjects() { return ObjectLifetime::Roots(); }
std::vector<GameObject*> Engine::AllObjects() { return GameObject::AllObjects(); }
std::size_t Engine::ObjectCount() { return ObjectLifetime::Objects().size(); }

} // namespace engine
