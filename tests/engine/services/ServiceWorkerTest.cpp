/*
 * Checks that waiting for a worker blocks until its posted jobs have run, and returns when there
 * is no thread to wait for.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/services/ServiceWorker.h"

namespace
{
TEST(ServiceWorkerTest, WaitingUntilIdleReturnsOnlyAfterEveryJobPostedSoFarRan)
{
    engine::ServiceWorker worker;
    worker.WaitUntilIdle(); // no thread yet: nothing to wait for
    std::atomic<int> done{0};
    for (int i = 0; i < 3; ++i)
        worker.Post(
            [&done]
            {
                // Slows each job so that a wait returning too early would find fewer than 3 done.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++done;
            });
    worker.WaitUntilIdle();
    EXPECT_EQ(done.load(), 3);
    EXPECT_EQ(worker.PendingCount(), 0u);
    worker.Stop();
    worker.WaitUntilIdle(); // stopped: returns at once
}
} // namespace
