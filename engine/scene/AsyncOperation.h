#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace engine
{

// A scene load or unload in progress. A routine may wait on it (co_await *operation) or poll isDone();
// `completed` is raised once, on the frame it finishes. Owned by the scene manager until the engine
// reset, so a pointer to it stays valid after it is done.
class AsyncOperation : public CustomYieldInstruction
{
public:
    bool isDone() const { return done; }
    // 0 to 0.9 while loading; stays at 0.9 while activation is held back; 1 once done.
    float progress() const { return progressValue; }
    // True when it finished without doing its work (an unknown scene, a scene that was not loaded).
    bool failed() const { return failure; }

    // Among operations that have not started yet, higher priorities start first.
    int priority = 0;
    // When false, a load waits at 0.9 before adding its objects, until this is set true again.
    bool allowSceneActivation = true;

    Event<AsyncOperation*> completed;
    // Calls _handler when the operation completes, or at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation*)> _handler);

    bool keepWaiting() override { return !done; }

private:
    friend class SceneManager;
    bool done = false;
    bool failure = false;
    float progressValue = 0.0f;
};

} // namespace engine
