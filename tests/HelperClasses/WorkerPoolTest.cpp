#include "HelperClasses/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Every part runs once, on a thread numbered within the pool, whatever the pool's size and however many jobs it
// has run before; a pool resized between jobs goes on the same way.
TEST(WorkerPoolTest, EveryPartRunsOnceOnAThreadOfThePool)
{
    WorkerPool pool(1);
    for (const int threads : {1, 2, 7, 3}) {
        pool.Resize(threads);
        ASSERT_EQ(pool.threads(), threads);
        for (const int parts : {0, 1, 5, 64}) {
            for (int job = 0; job < 20; ++job) {
                std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
                std::atomic<int> badWorker(0);
                auto count = [&](int part, int worker) {
                    ++runs[static_cast<size_t>(part)];
                    if (worker < 0 || worker >= threads) ++badWorker;
                };
                pool.Run(parts, count);
                for (int part = 0; part < parts; ++part)
                    ASSERT_EQ(runs[static_cast<size_t>(part)].load(), 1) << threads << " threads, part " << part;
                EXPECT_EQ(badWorker.load(), 0) << threads << " threads";
            }
        }
    }
}

// A job that gives each thread enough to do is shared: with several threads, more than one takes part.
TEST(WorkerPoolTest, SeveralThreadsShareAJob)
{
    WorkerPool pool(4);
    std::atomic<int> seen[4] = {};
    std::atomic<int> started(0);
    auto job = [&](int, int worker) {
        ++seen[worker];
        ++started;
        // Each part waits for the others to start, up to a point, so that one thread cannot take them all.
        for (int spin = 0; spin < 2000000 && started.load() < 4; ++spin) std::this_thread::yield();
    };
    pool.Run(4, job);
    int workers = 0;
    for (const std::atomic<int>& count : seen) workers += count.load() > 0;
    EXPECT_GT(workers, 1);
}

// Threads woken ahead of a job take part in it as any do; woken for a job that never comes, they sleep again, and
// the pool still resizes and stops.
TEST(WorkerPoolTest, PreparedThreadsTakeTheirJobOrSleepAgain)
{
    WorkerPool pool(3);
    for (int job = 0; job < 60; ++job) {
        const int helpers = job % 3;
        pool.Prepare(helpers);
        if (job % 5 == 4) continue; // prepared for nothing
        std::vector<std::atomic<int>> runs(16);
        auto count = [&](int part, int) { ++runs[static_cast<size_t>(part)]; };
        pool.Run(16, count, helpers);
        for (size_t part = 0; part < runs.size(); ++part)
            ASSERT_EQ(runs[part].load(), 1) << "job " << job << ", part " << part;
    }
    pool.Prepare(2);
    pool.Resize(5);
    EXPECT_EQ(pool.threads(), 5);
}

} // namespace
