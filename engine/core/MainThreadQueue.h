#pragma once
#include <functional>

namespace engine
{

// Work handed to the main thread from any thread. The engine runs what is queued once per frame, at a
// fixed point before the behaviours' Update; anything queued while that runs waits for the next frame.
class MainThreadQueue
{
public:
    static void Enqueue(std::function<void()> _action);
    // Runs what was queued before the call. Returns how many actions ran.
    static int RunPending();
    static int PendingCount();
    static void Clear();
};

} // namespace engine
