/*
 * Checks the shared random generator, the clock and the log against exact expected values. All
 * three are reached through static or shared access, so a test sets the seed, clock mode or frame
 * number it needs, and what it leaves behind can reach the next one.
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
        // Both generators restart from the same seed, so their draws can be compared in step.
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
    // A frame of 1/60 s is 16.67 ms. Dropping the fraction each time would give 60 * 16 = 960 ms,
    // so reaching 6000 requires the remainders to carry over.
    for (int i = 0; i < 60; ++i) Clock::advance(1.0 / 60);
    EXPECT_EQ(Clock::milliseconds(), 6000);
    Clock::useSystem();
    EXPECT_FALSE(Clock::isManual());
}

TEST(Log, EveryLineCarriesTheFrameNumberAndContentIsNeverAFormat) {
    LogCapture log;
    Log::setFrame(42);
    Log::write("level %d: \"%s\"", 3, "%s%n%x");  // content goes in as an argument only
    // The frame number outlives this test, and the next one expects "[frame 0]".
    Log::setFrame(0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[frame 42] level 3: \"%s%n%x\"");
}

TEST(Log, EachLevelShowsItsLinesAndTheMoreImportantOnes) {
    struct Case {
        const char* name;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"warning", {"[frame 0] refused"}},
        {"info", {"[frame 0] refused", "[frame 0] won"}},
        {"debug", {"[frame 0] refused", "[frame 0] won", "[frame 0] counter 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Level level = Log::Level::Debug;
        ASSERT_TRUE(Log::parseLevel(c.name, level));
        EXPECT_STREQ(Log::levelName(level), c.name);
        // A fresh capture for each case keeps earlier lines out of the comparison.
        LogCapture log;
        Log::setLevel(level);
        Log::write("refused");
        Log::info("won");
        Log::debug("counter %d", 7);
        EXPECT_EQ(log.lines(), c.shown);
    }
    // A failed parse must leave the caller's level as it was.
    Log::Level unchanged = Log::Level::Info;
    for (const char* bad : {"", "1", "Info", "verbose"}) {
        EXPECT_FALSE(Log::parseLevel(bad, unchanged)) << bad;
    }
    EXPECT_EQ(unchanged, Log::Level::Info);
}

}  // namespace
}  // namespace engine
