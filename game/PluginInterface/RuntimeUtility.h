#pragma once
#include <functional>

// The main-thread action queue the service wrappers hand their reports to. The engine runs what is
// queued once a frame, so game code never sees a service's own thread.
class RuntimeUtility
{
public:
    RuntimeUtility() = delete;

    // Safe from any thread; the action runs on the main thread at the next frame.
    static void Enqueue(std::function<void()> _action);
};
