#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine
{

// The thread an outside service reports from. Jobs run one at a time, by due time, and jobs due at the
// same time run in the order they were posted, so a service's reports keep their order. The thread starts
// with the first job and is joined by Stop and by the destructor: nothing is left running on freed state.
class ServiceWorker
{
public:
    ServiceWorker() = default;
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Runs _job on the worker thread once _delay has passed. Ignored while Stop is under way.
    void Post(std::function<void()> _job, std::chrono::milliseconds _delay = std::chrono::milliseconds(0));
    // Drops every job not yet started and waits for the running one. A later Post starts a new thread.
    void Stop();
    // True while Stop waits, so a long job (a network request) can give up early.
    bool Stopping() const { return stopping.load(); }
    bool OnWorkerThread() const { return workerId.load() == std::this_thread::get_id(); }
    std::size_t PendingCount() const;
    // Blocks until no job is queued or running, so a test can take the reports asked for so far
    // without waiting on the clock. Returns at once on the worker thread.
    void WaitUntilIdle();

private:
    using SteadyClock = std::chrono::steady_clock;
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    bool busy = false;
    std::map<std::pair<SteadyClock::time_point, std::uint64_t>, std::function<void()>> jobs;
    std::uint64_t nextOrder = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<std::thread::id> workerId{};
};

} // namespace engine
