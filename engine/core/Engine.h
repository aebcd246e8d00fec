#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

class GameObject;

// Points in a frame where engine modules hook their own per-frame work.
enum class FramePhase
{
    Input,        // poll devices, route pointer events to the canvas
    SceneLoading, // asynchronous scene loads and unloads progress and complete
    AssetLoading, // asynchronous asset loads complete
    Animation,    // animators and tweens advance, keyframe events fire
    Render,       // the backend draws
    EndFrame      // per-frame input state is cleared
};

// The frame loop. One call of Frame runs, in this order:
//   1. time advances (scaled and unscaled delta, frame count)
//   2. Input systems
//   3. the main-thread action queue
//   4. SceneLoading, then AssetLoading systems
//   5. Start of every behaviour that is live and not yet started
//   6. Update of every live behaviour, by execution order then creation order
//   7. coroutines resume (next frame, time waits, conditions, custom waits)
//   8. Animation systems
//   9. LateUpdate of every live behaviour
//  10. Render systems
//  11. coroutines waiting for the end of the frame resume
//  12. objects and components destroyed during the frame are removed
//  13. EndFrame systems
class Engine
{
public:
    static void Frame(double _unscaledDeltaSeconds);

    // Module hooks, run in the order they were added within their phase.
    static void AddSystem(FramePhase _phase, std::string _name, std::function<void()> _system);

    // Tests and the headless runner start from a clean engine: every object is destroyed at once,
    // routines, time, chance and queued work are cleared, and every module's reset hook runs.
    static void ResetAll();
    static void AddResetHook(std::function<void()> _hook);

    // Application focus and pause reach every live behaviour, by execution order then creation order.
    // While the application is paused no frame runs: Frame returns at once, as a phone runs nothing of an
    // app in the background.
    static void SendApplicationFocus(bool _hasFocus);
    static void SendApplicationPause(bool _paused);
    static bool HasFocus();
    static bool IsPaused();

    // Safe to call from a signal handler.
    static void RequestQuit();
    static bool QuitRequested();
    // From now on SIGINT and SIGTERM ask for an orderly quit instead of ending the process at once.
    static void QuitOnSignals();

    // The orderly end of a run, for every way out of the application (window closed, quit, a signal).
    // First the game is told, as a phone tells an app that closes: focus lost, then paused, so it saves.
    static void SendQuitting();
    // Then (telling the game first if that has not happened) the engine stops its worker threads,
    // destroys every object and releases its services, in that order, before any static object goes
    // away. Each runs once until the next ResetAll.
    static void Shutdown();
    // Hooks that stop the threads of a module; they run before any object is destroyed.
    static void AddWorkerStopHook(std::function<void()> _hook);

    // Root objects of every loaded scene and of the persistent set, in creation order.
    static std::vector<GameObject*> RootObjects();
    // Every live object (not yet removed), in creation order.
    static std::vector<GameObject*> AllObjects();
    static std::size_t ObjectCount();
};

} // namespace engine
