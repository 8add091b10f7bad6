/*
 * Exercises a queue that accepts tasks through post and runs them on whichever thread calls
 * runAll. A drain covers only the tasks already waiting when it starts, and its return value is
 * how many it ran. Posting can fail, so callers that must not lose a task have to check the
 * result.
 */
#include "engine/base/task_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/emulator_limits.h"
#include "support/log_capture.h"

namespace engine {
namespace {

TEST(TaskQueue, RunsWhatWasWaitingInArrivalOrderAndLeavesLaterTasksForTheNextDrain) {
    TaskQueue queue;
    std::vector<std::string> ran;
    queue.post([&] { ran.push_back("first"); });
    // The nested post arrives mid-drain: the first runAll still returns 3 and leaves 1 pending.
    // Running it at once would let a task that reposts itself keep a drain going forever.
    queue.post([&] {
        ran.push_back("second");
        queue.post([&] { ran.push_back("posted while draining"); });
    });
    queue.post([&] { ran.push_back("third"); });
    EXPECT_EQ(queue.pending(), 3u);

    EXPECT_EQ(queue.runAll(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.runAll(), 1u);
    EXPECT_EQ(ran.back(), "posted while draining");
    EXPECT_EQ(queue.runAll(), 0u);
}

TEST(TaskQueue, RefusesEmptyTasksAndAFullQueueAndSaysSoOnTheNextDrain) {
    TaskQueue queue;
    EXPECT_FALSE(queue.post(nullptr));
    int ran = 0;
    for (std::size_t i = 0; i < TaskQueue::kMaxPending; ++i) {
        ASSERT_TRUE(queue.post([&] { ++ran; }));
    }
    // Adding 1000 would make a wrongly accepted task obvious in the total. The log counts these
    // two refusals but not the null task above.
    EXPECT_FALSE(queue.post([&] { ran += 1000; }));
    EXPECT_FALSE(queue.post([&] { ran += 1000; }));

    LogCapture log;
    EXPECT_EQ(queue.runAll(), TaskQueue::kMaxPending);
    EXPECT_EQ(ran, static_cast<int>(TaskQueue::kMaxPending));
    EXPECT_EQ(log.count("2 tasks refused"), 1);
    // Room again once drained.
    EXPECT_TRUE(queue.post([&] { ++ran; }));
    // The refusal count starts over after being reported, so this drain adds no second line.
    queue.runAll();
    EXPECT_EQ(log.count("refused"), 1);
}

// Posters on several threads while the owner drains: each task runs once, each thread's tasks
// in the order it posted them.
TEST(TaskQueue, TasksFromManyThreadsEachRunOnceInTheirThreadsOrder) {
    SKIP_WHERE_THREADS_FAIL();
    constexpr int kThreads = 6;
    constexpr int kTasksEach = 500;
    TaskQueue queue;
    // Only tasks touch these vectors, and they all run on the draining thread, so no lock is
    // needed.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kTasksEach; ++i) {
                // A full queue refuses the post, so the thread retries the same i until it is
                // accepted, which preserves its order.
                while (!queue.post([&seen, t, i] { seen[t].push_back(i); })) {
                    std::this_thread::yield();
                }
            }
            // Raised after the last accepted post, so once all six have finished, an empty queue
            // means nothing more will come.
            ++finished;
        });
    }
    while (finished.load() < kThreads || queue.pending() > 0) queue.runAll();
    // Joining before draining could hang, with a poster waiting for room that nobody makes.
    for (std::thread& poster : posters) poster.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasksEach)) << "thread " << t;
        for (int i = 0; i < kTasksEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

}  // namespace
}  // namespace engine
