/*
 * Keeps one list of actions behind a mutex: any thread appends, and RunPending takes the whole
 * list and runs it in order on the caller's thread.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Debug.h"

namespace engine
{
namespace
{
std::mutex& Mutex()
{
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue()
{
    static std::vector<std::function<void()>> q;
    return q;
}
} // namespace

void MainThreadQueue::Enqueue(std::function<void()> _action)
{
    if (!_action)
        return;
    std::lock_guard<std::mutex> lock(Mutex());
    Queue().push_back(std::move(_action));
}

int MainThreadQueue::RunPending()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        // Swapping under the lock and running without it lets an action call Enqueue without
        // deadlock; what it adds lands in the emptied queue for the next call.
        batch.swap(Queue());
    }
    for (auto& action : batch)
    {
        // An action that throws a std::exception is logged and still counted, and the ones after
        // it run.
        try
        {
            action();
        }
        catch (const std::exception& e)
        {
            Debug::LogException(std::string("MainThreadQueue: ") + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

int MainThreadQueue::PendingCount()
{
    std::lock_guard<std::mutex> lock(Mutex());
    return static_cast<int>(Queue().size());
}

void MainThreadQueue::Clear()
{
    std::lock_guard<std::mutex> lock(Mutex());
    Queue().clear();
}

} // namespace engine
