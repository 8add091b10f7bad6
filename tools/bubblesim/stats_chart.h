#pragma once
// The bot's runs summed up per level, and the difficulty curve drawn from the sums: a bar per
// level for its win rate, and a line each for the share of runs reaching one, two and three
// stars, with the level numbers under it (every ten levels on a long range). The bars widen
// to fill the chart whatever the range.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/bubblesim/canvas.h"

namespace bubblesim {

struct LevelRun {
    int level = 0;
    int seed = 0;
    bool won = false;
    int shots = 0;  // shots the bot fired
    int score = 0;
    int stars = 0;
    int64_t frames = 0;
    bool timedOut = false;  // stopped by the time limit before the verdict
    int status = 0;         // the bot's exit status
};

struct LevelSummary {
    int level = 0;
    int runs = 0;
    double winRate = 0;
    double shotsMean = 0, shotsSpread = 0;  // the spread is the standard deviation
    double scoreMean = 0;
    std::array<int, 3> scoreQuartiles{};     // of all runs: the 25th, 50th and 75th centile
    std::array<int, 3> wonScoreQuartiles{};  // the same of the runs won; 0 when none was
    std::array<double, 3> starShares{};      // of runs with at least 1, 2, 3 stars
    double framesMean = 0;
    int64_t framesMax = 0;
    int timeouts = 0;  // runs stopped by the time limit before the verdict
};

// One summary per level, by level number.
std::vector<LevelSummary> Summarise(const std::vector<LevelRun>& runs);

Canvas DrawDifficultyChart(const std::vector<LevelSummary>& levels);

}  // namespace bubblesim
