#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Target : Ref {};

class SchedulerTest : public ::testing::Test {
protected:
    // Runs frames and returns the numbers (1-based) of the frames on which `calls` grew.
    std::vector<int> framesOfCalls(int frames, const int& calls) {
        std::vector<int> at;
        for (int f = 1; f <= frames; ++f) {
            int before = calls;
            scheduler.update(kFrame);
            if (calls != before) at.push_back(f);
        }
        return at;
    }
    Scheduler scheduler;
    RefPtr<Target> a = make<Target>();
    RefPtr<Target> b = make<Target>();
};

TEST_F(SchedulerTest, IntervalsDelaysAndRepeatsLandOnTheirFrames) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    } cases[] = {
        {"every frame", 0, Scheduler::kForever, 0, {1, 2, 3, 4, 5, 6}},
        {"every 0.05 s", 0.05f, Scheduler::kForever, 0, {3, 6}},
        {"0.1 s twice more", 1.0f / 60 * 2, 2, 0, {2, 4, 6}},
        {"after 0.05 s then every frame", 0, 1, 0.05f, {3, 4}},
        {"once after 0.1 s", 0, 0, 0.1f, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        scheduler.schedule(
            a.get(), "t", [&](float) { ++calls; }, c.interval, c.repeat, c.delay);
        EXPECT_EQ(framesOfCalls(6, calls), c.frames);
        scheduler.unscheduleAll(a.get());
    }
}

TEST_F(SchedulerTest, OnceTimerGetsTheTimeThatPassedAndIsGoneAfterwards) {
    float got = 0;
    scheduler.scheduleOnce(
        a.get(), "once", [&](float dt) { got = dt; }, 0.5f);
    for (int i = 0; i < 29; ++i) scheduler.update(kFrame);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(scheduler.isScheduled(a.get(), "once"));
    scheduler.update(kFrame);
    EXPECT_NEAR(got, 0.5f, 1e-5);
    EXPECT_FALSE(scheduler.isScheduled(a.get(), "once"));
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItselfOthersOrRescheduleItsKey) {
    std::vector<std::string> calls;
    scheduler.schedule(
        a.get(), "self",
        [&](float) {
            calls.push_back("self");
            scheduler.unschedule(a.get(), "self");
        },
        0);
    scheduler.schedule(
        a.get(), "killer",
        [&](float) {
            calls.push_back("killer");
            scheduler.unscheduleAll(b.get());
        },
        0);
    scheduler.schedule(
        b.get(), "victim", [&](float) { calls.push_back("victim"); }, 0);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer", "killer"}));

    // A once-timer that schedules its own key again keeps the new timer.
    scheduler.unscheduleAll(a.get());
    int rounds = 0;
    std::function<void(float)> again = [&](float) {
        if (++rounds < 3) scheduler.scheduleOnce(b.get(), "again", again, 0);
    };
    scheduler.scheduleOnce(b.get(), "again", again, 0);
    for (int i = 0; i < 5; ++i) scheduler.update(kFrame);
    EXPECT_EQ(rounds, 3);
}

TEST_F(SchedulerTest, EntriesAddedDuringACallStartOnTheNextFrame) {
    std::vector<std::string> calls;
    scheduler.scheduleUpdate(a.get(), [&](float) {
        calls.push_back("a");
        if (calls.size() == 1) {
            scheduler.scheduleUpdate(
                b.get(), [&](float) { calls.push_back("b"); }, -1);
        }
    });
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));  // b's priority runs it first
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrival) {
    std::string order;
    RefPtr<Target> c = make<Target>();
    scheduler.scheduleUpdate(
        a.get(), [&](float) { order += 'a'; }, 5);
    scheduler.scheduleUpdate(
        b.get(), [&](float) { order += 'b'; }, -5);
    scheduler.scheduleUpdate(
        c.get(), [&](float) { order += 'c'; }, 5);
    scheduler.update(kFrame);
    EXPECT_EQ(order, "bac");
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimersButGetNoCalls) {
    int calls = 0;
    scheduler.schedule(
        a.get(), "t", [&](float) { ++calls; }, 0);
    scheduler.scheduleUpdate(a.get(), [&](float) { ++calls; });
    scheduler.pauseTarget(a.get());
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(scheduler.isScheduled(a.get(), "t"));
    scheduler.resumeTarget(a.get());
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 2);
}

// A sleeping update is woken by another one that runs before it in the frame, after it, or
// between frames: it keeps its place in the order and is told the time of the frames it missed.
TEST_F(SchedulerTest, ASleepingUpdateComesBackInItsPlaceWithTheTimeItMissed) {
    struct Case {
        const char* name;
        int wakerPriority;  // the waker's update runs before (-1) or after (1) the sleeper's
        bool betweenFrames;
        const char* order;  // of the calls in the frame of the wake and the next
        int missedFrames;
    } cases[] = {
        // The sleeper runs on frame 1 and on the frame given in `order`, and sleeps after each.
        {"from an update before it", -1, false, "wSc|wc", 2},
        {"from an update after it", 1, false, "cw|Scw", 3},
        {"between frames", 1, true, "Scw|cw", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler frames;
        RefPtr<Target> waker = make<Target>();
        RefPtr<Target> later = make<Target>();
        std::string order;
        bool wakeNow = false;
        double missed = -1;
        frames.scheduleUpdate(a.get(), [&](float) {
            order += 'S';
            frames.sleepUpdate(a.get());
        });
        frames.scheduleUpdate(
            waker.get(),
            [&](float) {
                order += 'w';
                if (wakeNow) missed = frames.wakeUpdate(a.get());
                wakeNow = false;
            },
            c.wakerPriority);
        frames.scheduleUpdate(later.get(), [&](float) { order += 'c'; });
        frames.update(kFrame);  // the sleeper runs once, then sleeps
        frames.update(kFrame);
        frames.update(kFrame);
        order.clear();
        if (c.betweenFrames) {
            missed = frames.wakeUpdate(a.get());
        } else {
            wakeNow = true;
        }
        frames.update(kFrame);
        order += '|';
        frames.update(kFrame);
        EXPECT_EQ(order, c.order);
        EXPECT_NEAR(missed, c.missedFrames * kFrame, 1e-6);
    }
}

TEST_F(SchedulerTest, ASleepingUpdateMissesNoPausedTimeAndGoesWithItsTarget) {
    int calls = 0;
    scheduler.scheduleUpdate(a.get(), [&](float) {
        ++calls;
        scheduler.sleepUpdate(a.get());
    });
    scheduler.update(kFrame);
    scheduler.pauseTarget(a.get());
    for (int i = 0; i < 5; ++i) scheduler.update(kFrame);
    scheduler.resumeTarget(a.get());
    scheduler.update(kFrame);
    EXPECT_NEAR(scheduler.wakeUpdate(a.get()), kFrame, 1e-6);
    EXPECT_EQ(scheduler.wakeUpdate(a.get()), 0);  // awake already
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 2);

    scheduler.unscheduleAll(a.get());  // asleep again
    EXPECT_EQ(scheduler.wakeUpdate(a.get()), 0);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, UnschedulingReachesTheTargetsOwnEntriesWhereverTheyWait) {
    RefPtr<Target> c = make<Target>();
    std::string calls;
    auto mark = [&](char name) { return [&calls, name](float) { calls += name; }; };
    // a: an update set aside asleep and a timer; b: an update and two timers; c: an update
    // and a timer scheduled during b's call, still waiting for the frame's end.
    scheduler.scheduleUpdate(a.get(), [&](float) {
        calls += 'a';
        scheduler.sleepUpdate(a.get());
    });
    scheduler.schedule(a.get(), "t", mark('A'), 0);
    bool cScheduled = false;
    scheduler.scheduleUpdate(b.get(), [&](float) {
        calls += 'b';
        if (!cScheduled) {
            cScheduled = true;
            scheduler.scheduleUpdate(c.get(), mark('c'));
            scheduler.schedule(c.get(), "t", mark('C'), 0);
            scheduler.unscheduleAll(c.get());  // before it ever ran
            scheduler.schedule(c.get(), "t", mark('C'), 0);
        }
    });
    scheduler.schedule(b.get(), "t", mark('T'), 0);
    scheduler.schedule(b.get(), "u", mark('U'), 0);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, "abATU");
    calls.clear();
    scheduler.update(kFrame);
    EXPECT_EQ(calls, "bATUC");

    calls.clear();
    scheduler.unscheduleUpdate(a.get());  // asleep: it never wakes
    EXPECT_EQ(scheduler.wakeUpdate(a.get()), 0);
    scheduler.unschedule(b.get(), "t");
    scheduler.unscheduleAll(c.get());
    scheduler.update(kFrame);
    EXPECT_EQ(calls, "bAU");
    EXPECT_FALSE(scheduler.isScheduled(b.get(), "t"));
    EXPECT_TRUE(scheduler.isScheduled(b.get(), "u"));

    // A target that has lost everything schedules again as a new one.
    calls.clear();
    scheduler.unscheduleAll(a.get());
    scheduler.scheduleUpdate(a.get(), mark('a'));
    scheduler.update(kFrame);
    EXPECT_EQ(calls, "baU");
}

}  // namespace
}  // namespace engine
