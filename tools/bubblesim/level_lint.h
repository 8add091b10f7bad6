#pragma once
// The checks a level file gets before a player sees it: what the level reader would accept but
// the game would show wrong, or a goal the level cannot meet. Each finding has a code that stays
// the same from release to release, so a designer's scripts can filter on it:
//   errors:   unreadable, dropped-entry, not-whole-number, outside-grid, cell-twice,
//             unknown-key, floating, no-bubbles, gem-colour, empty-pool, unknown-pool-key,
//             goal-kind, goal-short, goal-unreachable, stars-order, shots-short, no-map-point,
//             tutorial-no-level, not-introduced
//   warnings: floating-fixed, tile-uncovered, goal-from-launcher

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/grid.h"
#include "game/data/bubble_data.h"

namespace bubblesim {

struct LintFinding {
    int level = 0;
    bool error = true;  // otherwise a warning
    std::string code;
    bool hasCell = false;
    game::RowCol cell;
    std::string message;
    int repeats = 0;  // a summary line: this many more findings of its code in its level
};

LintFinding MakeFinding(int level, bool error, const char* code, const game::RowCol* cell,
                        const std::string& message);

// A level's findings with at most kShownRepeats of each code; the rest of a code become one
// summary finding after them, which counts them (200,000 copies of an entry are six lines).
constexpr int kShownRepeats = 5;
std::vector<LintFinding> SummariseRepeats(const std::vector<LintFinding>& findings);

// What the levels are checked against: the catalogues, the level map and the tutorials, read
// once from the content root.
struct LintContent {
    std::map<std::string, game::BUBBLE_DATA> bubbles;  // the first row of each key
    std::set<std::string> downKeys, upKeys;
    std::set<int> mapPoints;     // level numbers with a row in the level map
    std::vector<int> tutorials;  // the level of every tutorial entry
    // The picture pages of each level's tutorial, as the game finds it (the first entry).
    std::map<int, std::set<std::string>> tutorialPages;
    int levelCount = 0;        // the UI configuration's
    int highestLevelFile = 0;  // the highest N with a "Level/Level_N.json"

    static LintContent read();
};

// The findings of one level, in the order of its file: the file's text first (an unreadable
// file has no other finding), then cells, pool, goal and its reach, stars, shots and the level
// map; repeats summarised.
std::vector<LintFinding> LintLevel(int level, const LintContent& content);
// Tutorial entries for levels with no file.
std::vector<LintFinding> LintTutorials(const LintContent& content);
// Each special bubble, object under a cell, overlay and goal kind must be introduced by its
// tutorial page in the first level that has it: the findings of the levels from `first` to
// `last`, which needs the levels before `first` read too.
std::vector<LintFinding> LintIntroductions(const LintContent& content, int first, int last);

}  // namespace bubblesim
