// The tests' entry point: the engine log stays quiet unless BUBBLE_LOG=1 (or info, or debug) asks
// for it, so a failing test's output shows the failure rather than the expected complaints of bad
// fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

int main(int argc, char** argv) {
    const char* wanted = std::getenv("BUBBLE_LOG");
    engine::Log::setQuiet(
        !(wanted && (std::strcmp(wanted, "1") == 0 || std::strcmp(wanted, "info") == 0 ||
                     std::strcmp(wanted, "debug") == 0)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
