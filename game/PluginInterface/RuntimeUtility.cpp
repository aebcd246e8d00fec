/*
 * Forwards each action, by move, to the engine's main-thread queue.
 */
#include "game/PluginInterface/RuntimeUtility.h"

#include "engine/core/MainThreadQueue.h"

void RuntimeUtility::Enqueue(std::function<void()> _action)
{
    engine::MainThreadQueue::Enqueue(std::move(_action));
}
