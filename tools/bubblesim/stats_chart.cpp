/*
 * Boils the runs down to one summary per level and draws the summaries as a chart. Summarise
 * groups the runs, adds them up and divides by their number, so rates and shares lie between 0 and
 * 1, which DrawDifficultyChart scales to the height of the plot. Levels are placed by their
 * position in the list, not by their number, so a gap in the numbers leaves no gap in the chart.
 * Drawing goes from back to front: grid lines, bars, star lines, then the base line.
 */
#include "tools/bubblesim/stats_chart.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bubblesim {

namespace {

constexpr Rgb kPaper{0xfa, 0xfa, 0xf7};
constexpr Rgb kInk{0x30, 0x30, 0x38};
constexpr Rgb kGridLine{0xdd, 0xdd, 0xe2};
constexpr Rgb kWinBar{0x90, 0xca, 0xf9};
constexpr Rgb kStarLines[3] = {{0xff, 0xb3, 0x00}, {0xef, 0x6c, 0x00}, {0xc6, 0x28, 0x28}};

// The 25th, 50th and 75th centiles; zeros for no scores.
std::array<int, 3> quartiles(std::vector<int> scores) {
    std::array<int, 3> out{};
    std::sort(scores.begin(), scores.end());
    // Picks a score from the sorted list without interpolating: for 10, 20, 30, 40 the indices 1,
    // 2 and 3 give 20, 30 and 40. A single score fills all three places. The index stays below the
    // size, being at most three quarters of it.
    for (int q = 0; q < 3 && !scores.empty(); ++q) out[q] = scores[scores.size() * (q + 1) / 4];
    return out;
}

}  // namespace

std::vector<LevelSummary> Summarise(const std::vector<LevelRun>& runs) {
    // The map's ordering by key is what puts the summaries in order of level number.
    std::map<int, std::vector<LevelRun>> byLevel;
    for (const LevelRun& run : runs) byLevel[run.level].push_back(run);
    std::vector<LevelSummary> out;
    for (const auto& [level, list] : byLevel) {
        LevelSummary s;
        s.level = level;
        s.runs = static_cast<int>(list.size());
        std::vector<int> scores, wonScores;
        for (const LevelRun& run : list) {
            if (run.won) wonScores.push_back(run.score);
            s.winRate += run.won;
            s.shotsMean += run.shots;
            s.scoreMean += run.score;
            s.framesMean += static_cast<double>(run.frames);
            s.framesMax = std::max(s.framesMax, run.frames);
            s.timeouts += run.timedOut;
            // A lost run earns no star, whatever its score.
            for (int star = 0; star < 3; ++star) s.starShares[star] += run.won && run.stars > star;
            scores.push_back(run.score);
        }
        // Never zero, because a level enters the map only together with a run.
        const double n = s.runs;
        s.winRate /= n;
        s.shotsMean /= n;
        s.scoreMean /= n;
        s.framesMean /= n;
        // The shares are nested: a win with 2 stars adds to the first two. Two losses and wins
        // with 3 stars and 1 star give 0.5, 0.25 and 0.25.
        for (double& share : s.starShares) share /= n;
        // A second pass, because the deviations need the finished mean. Shots of 10 and 14 have
        // mean 12 and squares adding up to 8, so the spread is the root of 8 / 2, which is 2; a
        // single run gives 0.
        for (const LevelRun& run : list) {
            s.shotsSpread += (run.shots - s.shotsMean) * (run.shots - s.shotsMean);
        }
        s.shotsSpread = std::sqrt(s.shotsSpread / n);
        s.scoreQuartiles = quartiles(scores);
        s.wonScoreQuartiles = quartiles(wonScores);
        out.push_back(s);
    }
    return out;
}

Canvas DrawDifficultyChart(const std::vector<LevelSummary>& levels) {
    const int left = 70, top = 60, plotHeight = 400, bottom = 70, right = 40;
    // At least 1, so that an empty list does not divide by zero below and still yields an empty
    // chart.
    const int count = std::max<int>(1, static_cast<int>(levels.size()));
    // Wide enough for the legend above the plot; a short range's bars widen to fill it.
    const int minWidth = 1260, leastStep = 12;
    // The plot has 1260 - 70 - 40 = 1150 pixels to share out. 20 levels get 57 each; 200 would get
    // 5, so they are held at 12 and the canvas grows to 2510 instead.
    const int step = std::max(leastStep, (minWidth - left - right) / count);
    const int width = std::max(left + count * step + right, minWidth);
    // Every level numbered when the labels fit under their bars, otherwise every tenth.
    const bool everyLevel = step >= Canvas::textWidth("100", 2) + 8;
    Canvas canvas(width, top + plotHeight + bottom, kPaper);
    canvas.text(left, 16, "WIN RATE PER LEVEL", 2, kInk);
    // The x where the next legend entry starts, moved on by the measured width of each label.
    int legend = left + Canvas::textWidth("WIN RATE PER LEVEL", 2) + 30;
    canvas.fillRect(legend, 14, 18, 18, kWinBar);
    canvas.text(legend + 24, 16, "WON", 2, kInk);
    legend += 24 + Canvas::textWidth("WON", 2) + 24;
    for (int star = 0; star < 3; ++star) {
        const std::string label =
            "WON WITH " + std::to_string(star + 1) + (star ? " STARS" : " STAR");
        canvas.line(legend, 23, legend + 24, 23, 3, kStarLines[star]);
        canvas.text(legend + 30, 16, label, 2, kInk);
        legend += 30 + Canvas::textWidth(label, 2) + 24;
    }
    for (int tenth = 0; tenth <= 10; tenth += 2) {
        // y grows downwards: 0% lies at 460, 20% at 380 and 100% at 60. yOf below uses the same
        // scale, so bars and lines agree with the grid.
        const int y = top + plotHeight - plotHeight * tenth / 10;
        canvas.fillRect(left, y, count * step, 1, kGridLine);
        const std::string label = std::to_string(tenth * 10) + "%";
        canvas.text(left - Canvas::textWidth(label, 2) - 8, y - 7, label, 2, kInk);
    }
    const auto yOf = [&](double share) { return top + plotHeight - plotHeight * share; };
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const int x = left + i * step;
        const int barTop = static_cast<int>(std::lround(yOf(levels[i].winRate)));
        // The height is taken from the rounded top, so each bar ends exactly on the base line. Two
        // pixels are left free on either side, which still leaves 8 for the bar at the narrowest
        // step.
        canvas.fillRect(x + 2, barTop, step - 4, top + plotHeight - barTop, kWinBar);
        // The first level is numbered even when it is no multiple of ten, so a long range from 41
        // reads 41, 50, 60.
        if (everyLevel || levels[i].level % 10 == 0 || i == 0) {
            const std::string label = std::to_string(levels[i].level);
            canvas.fillRect(x + step / 2, top + plotHeight, 1, 8, kInk);
            canvas.text(x + step / 2 - Canvas::textWidth(label, 2) / 2, top + plotHeight + 14,
                        label, 2, kInk);
        }
    }
    // One whole line after another: where shares are equal, the line for more stars covers the one
    // for fewer.
    for (int star = 0; star < 3; ++star) {
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
            // Dividing by 2.0 keeps the half pixel of an odd step: 57 gives 28.5.
            const double x = left + i * step + step / 2.0;
            const double y = yOf(levels[i].starShares[star]);
            if (i > 0) {
                canvas.line(x - step, yOf(levels[i - 1].starShares[star]), x, y, 2,
                            kStarLines[star]);
            }
            canvas.fillCircle(x, y, 3, kStarLines[star]);
        }
    }
    canvas.fillRect(left, top + plotHeight, count * step, 2, kInk);
    canvas.text(left, top + plotHeight + 40, "LEVEL", 2, kInk);
    return canvas;
}

}  // namespace bubblesim
