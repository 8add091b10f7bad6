// Under `set -o pipefail` a pipe into `grep -q` fails at random: grep leaves at its first match,
// the writer dies of a broken pipe and the pipeline reports it. None of our scripts has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(Scripts, NoPipeEndsInAGrepThatLeavesEarly) {
    const std::regex earlyGrep(R"(\|\s*grep\s+(-[A-Za-z]*[qm][A-Za-z0-9]*\b|--quiet|--max-count))");
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BUBBLE_SOURCE_ROOT "/scripts")) {
        if (entry.path().extension() != ".sh") continue;
        ++read;
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            EXPECT_FALSE(std::regex_search(line, earlyGrep))
                << entry.path().filename().string() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(read, 0);
}

}  // namespace
