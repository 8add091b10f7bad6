/*
 * Checks three process-wide services: the random stream is held against the C library's, the clock
 * is stepped by hand, and log lines are read back through LogCapture. The state outlives a test,
 * so each test sets what it relies on or puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "support/log_capture.h"

namespace engine {
namespace {

TEST(Random, DrawsMatchTheCLibrarysLrand48ForTheSameSeed) {
    for (long seed : {0L, 1L, 42L, -7L, 123456789L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        Random::shared().seed(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::shared().next31(), lrand48());
    }
    Random::shared().seed(3);
    for (int i = 0; i < 1000; ++i) {
        const double r = Random::shared().nextUnit();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(Clock, TheManualClockAdvancesInWholeMillisecondsOfTheFramesItIsGiven) {
    Clock::useManual(5000);
    // A frame is 16.67 ms: cutting or rounding each one alone would end at 5960 or 6020, so the
    // fractions must carry over to reach 6000.
    for (int i = 0; i < 60; ++i) Clock::advance(1.0 / 60);
    EXPECT_EQ(Clock::milliseconds(), 6000);
    Clock::useSystem();
    EXPECT_FALSE(Clock::isManual());
}

TEST(Log, EveryLineCarriesTheFrameNumberAndContentIsNeverAFormat) {
    LogCapture log;
    Log::setFrame(42);
    Log::write("level %d: \"%s\"", 3, "%s%n%x");  // content goes in as an argument only
    // The next test expects "[frame 0]", so the number must not stay at 42.
    Log::setFrame(0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[frame 42] level 3: \"%s%n%x\"");
}

TEST(Log, DebugLinesShowOnlyWhenAskedFor) {
    {
        LogCapture log;
        Log::debug("world %p", static_cast<void*>(&log));
        Log::write("visible");
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[frame 0] visible"});
    }
    LogCapture log(LogCapture::kWithDebugLines);
    Log::debug("counter %d", 7);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[frame 0] counter 7"});
}

}  // namespace
}  // namespace engine
