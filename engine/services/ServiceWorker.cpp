/*
 * Runs posted jobs one at a time on a thread that the first Post starts. Post files a job under
 * its due time, and Run takes the earliest entry, sleeps until it is due and calls it. Stop and
 * WaitUntilIdle meet Run through one mutex and two condition variables.
 */
#include "engine/services/ServiceWorker.h"

#include "engine/core/Debug.h"

namespace engine
{

ServiceWorker::~ServiceWorker()
{
    Stop();
}

void ServiceWorker::Post(std::function<void()> _job, std::chrono::milliseconds _delay)
{
    if (!_job)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping.load())
        return;
    if (!thread.joinable())
        thread = std::thread(&ServiceWorker::Run, this);
    // The counter breaks ties: two jobs due at the same instant get keys (t, 4) and (t, 5) and run
    // in that order.
    jobs.emplace(std::make_pair(SteadyClock::now() + _delay, nextOrder++), std::move(_job));
    wake.notify_all();
}

void ServiceWorker::Stop()
{
    if (OnWorkerThread())
    {
        // Joining from inside a job would wait for itself; drop what is queued and let the job finish.
        Debug::LogWarning("ServiceWorker: stopped from its own thread; pending jobs dropped");
        std::lock_guard<std::mutex> lock(mutex);
        jobs.clear();
        return;
    }
    // Moved out under the lock but joined without it, since Run must take the mutex again to leave
    // its loop.
    std::thread running;
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.clear();
        if (!thread.joinable())
            return;
        stopping.store(true);
        running = std::move(thread);
    }
    wake.notify_all();
    running.join();
    std::lock_guard<std::mutex> lock(mutex);
    jobs.clear();
    workerId.store(std::thread::id());
    stopping.store(false);
    idle.notify_all();
}

std::size_t ServiceWorker::PendingCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return jobs.size();
}

void ServiceWorker::Run()
{
    workerId.store(std::this_thread::get_id());
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping.load())
    {
        if (jobs.empty())
        {
            wake.wait(lock);
            continue;
        }
        auto first = jobs.begin();
        // A copy: the job may be dropped by Stop while this thread waits.
        SteadyClock::time_point due = first->first.first;
        if (due > SteadyClock::now())
        {
            wake.wait_until(lock, due);
            continue;
        }
        // Taken out of the map before the call, so the job can Post, and a Stop that clears the
        // map cannot destroy it midway.
        std::function<void()> job = std::move(first->second);
        jobs.erase(first);
        busy = true;
        lock.unlock();
        job();
        lock.lock();
        busy = false;
        idle.notify_all();
    }
}

void ServiceWorker::WaitUntilIdle()
{
    if (OnWorkerThread())
        return;
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return (jobs.empty() && !busy) || !thread.joinable(); });
}

} // namespace engine
