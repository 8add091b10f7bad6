/*
 * Decides whether the goal items a level has can really be taken under the game's rules. The
 * constructor indexes the bubbles by cell and finds the highest colour number; then gem colours
 * are checked for any goal, and the goal's kind picks one of three reach checks. Those checks
 * share a pattern: count the goal items, collect the stuck ones, and report only when there are
 * enough in total but too few that can be reached. The launcher's pool matters to the gem and
 * bubble goals, since what it brings can free items in the grid.
 */
#include "tools/bubblesim/level_lint_reach.h"

#include <cstdlib>
#include <map>
#include <set>

namespace bubblesim {

namespace {

using Cell = std::pair<int, int>;

// The pair is a bubble's x and y, with x used as the row throughout: x 3, y 5 reads "3,5".
std::string cellText(Cell cell) {
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

// Lives for one call: it keeps references to the level and the content, and pointers into the
// level's bubbles, so both must outlive it and the bubbles must not change meanwhile.
class GoalReach {
public:
    GoalReach(int level, const game::LevelData& data, const LintContent& content)
        : level_(level), data_(data), content_(content) {
        for (const game::LEVELDATA& bubble : data.bubbles) {
            // Cells outside the grid are left out, and emplace keeps the first bubble where two
            // share a cell, so the checks over grid_ count each cell once.
            if (game::IsValidPos(bubble.x, bubble.y))
                grid_.emplace(Cell(bubble.x, bubble.y), &bubble);
        }
        // Only ordinary bubbles define the range of colours. std::atoi gives 0 for text that is
        // not a number, which leaves the maximum as it was.
        for (const auto& [key, entry] : content.bubbles) {
            if (entry.kind == game::BubbleKind::Ordinary) {
                highestColour_ = std::max(highestColour_, std::atoi(entry.colorText.c_str()));
            }
        }
    }

    std::vector<LintFinding> run() {
        if (data_.bubbles.empty()) {
            add(nullptr, "no-bubbles",
                "the level has no bubbles: nothing to aim at and no goal to meet; draw its grid");
            return findings_;
        }
        // Runs before the switch because a bad gem colour is an error whatever the goal is.
        gemColours();
        switch (data_.goalType) {
            case game::GoalKind::BottomObjects:
                objectsReach();
                break;
            case game::GoalKind::BubblesOfArmature:
                bubblesReach();
                break;
            case game::GoalKind::Gems:
                gemsReach();
                break;
        }
        return findings_;
    }

private:
    // Null for a key the catalogue lacks; callers must test for it.
    const game::BUBBLE_DATA* entry(const std::string& key) const {
        const auto found = content_.bubbles.find(key);
        return found == content_.bubbles.end() ? nullptr : &found->second;
    }

    // An empty cell and an unknown key both come back as Ordinary. That suits the tests for crates
    // and lightning, which then fail, but the result does not show that a cell is occupied.
    game::BubbleKind kindAt(Cell cell) const {
        const auto found = grid_.find(cell);
        if (found == grid_.end()) return game::BubbleKind::Ordinary;
        const game::BUBBLE_DATA* kind = entry(found->second->key);
        return kind ? kind->kind : game::BubbleKind::Ordinary;
    }

    // The colours the launcher's pool can bring, by the catalogue's colour numbers.
    std::set<int> poolColours() const {
        std::set<int> colours;
        for (const game::ObjChance& chance : data_.objChances) {
            const game::BUBBLE_DATA* kind = entry(chance.Key);
            if (kind && kind->kind == game::BubbleKind::Ordinary) {
                colours.insert(std::atoi(kind->colorText.c_str()));
            }
        }
        return colours;
    }

    void gemColours() {
        for (const game::LEVELDATA& bubble : data_.bubbles) {
            const game::BUBBLE_DATA* kind = entry(bubble.key);
            if (!kind || kind->kind != game::BubbleKind::Gem) continue;
            // With a highest colour of 5, colours 0 to 5 pass, while -1 and 6 are reported. The
            // walk is over the level's own list, so pieces that grid_ left out are checked too.
            if (bubble.C >= 0 && bubble.C <= highestColour_) continue;
            const Cell cell(bubble.x, bubble.y);
            add(&cell, "gem-colour",
                "gem piece at " + cellText(cell) + " has colour " + std::to_string(bubble.C) +
                    ", and the bubble colours run from 0 to " + std::to_string(highestColour_) +
                    ": it would have no look and no body; give \"C\" a colour the pool brings");
        }
    }

    // Crates go only when cut loose, so those hanging from the ceiling through crates alone
    // never go, whatever else is cleared.
    std::set<Cell> heldCrates() const {
        // A flood fill: the crates in row 0 are the seeds, and each crate taken from the stack
        // adds its crate neighbours. Any other bubble stops the spread, so a crate hanging only
        // from a coloured bubble is not held.
        std::set<Cell> held;
        std::vector<Cell> open;
        for (const auto& [cell, bubble] : grid_) {
            if (cell.first == 0 && kindAt(cell) == game::BubbleKind::WoodenBox) {
                held.insert(cell);
                open.push_back(cell);
            }
        }
        std::vector<game::RowCol> around;
        while (!open.empty()) {
            const Cell cell = open.back();
            open.pop_back();
            around.clear();
            game::GetAround(cell.first, cell.second, around);
            for (const game::RowCol& next : around) {
                const Cell key(next.row, next.col);
                if (!grid_.count(key) || kindAt(key) != game::BubbleKind::WoodenBox) continue;
                // insert reports whether the cell is new, so each crate goes on the stack once and
                // the loop ends even though neighbours point back at each other.
                if (held.insert(key).second) open.push_back(key);
            }
        }
        return held;
    }

    void objectsReach() {
        const std::set<Cell> held = heldCrates();
        int goalObjects = 0;
        std::vector<Cell> stuck;
        for (const game::DOWNDATA& tile : data_.tiles) {
            if (tile.key != data_.goalKey) continue;
            ++goalObjects;
            if (held.count({tile.x, tile.y})) stuck.emplace_back(tile.x, tile.y);
        }
        // The size is cast to int first so that the subtraction and the comparisons below stay
        // signed.
        const int reachable = goalObjects - static_cast<int>(stuck.size());
        // With 5 objects, 2 of them stuck, 3 can be reached: a goal of 4 is reported and a goal of
        // 3 is not. A goal of 6 exceeds the objects there are, which is a plain shortage and not a
        // matter of reach.
        if (stuck.empty() || goalObjects < data_.goalNumber || reachable >= data_.goalNumber)
            return;
        add(&stuck.front(), "goal-unreachable",
            "the goal asks for " + std::to_string(data_.goalNumber) + " \"" + data_.goalKey +
                "\" and " + std::to_string(stuck.size()) + " of the " +
                std::to_string(goalObjects) + " lie under crates held by the ceiling (first at " +
                cellText(stuck.front()) +
                "), which never go: move them, or hang the crates from a bubble that bursts");
    }

    void bubblesReach() {
        // The goal's key only leads to its armature name; bubbles are matched by that name, so
        // different keys with the same look count together. An unknown goal key gives nothing to
        // compare, hence no finding.
        const game::BUBBLE_DATA* goal = entry(data_.goalKey);
        if (!goal) return;
        // The launcher's own bubbles of the goal's look let the grid's be matched.
        for (const game::ObjChance& chance : data_.objChances) {
            const game::BUBBLE_DATA* kind = entry(chance.Key);
            if (kind && kind->armName == goal->armName) {
                // One matching pool key settles it: matching becomes possible, so lightning rows
                // no longer limit the goal and only the supply is weighed.
                relyOnLauncher(goal->armName);
                return;
            }
        }
        // Otherwise they burst only with a lightning row; cut loose, they fall uncounted.
        std::set<int> lightningRows;
        for (const auto& [cell, bubble] : grid_) {
            if (kindAt(cell) == game::BubbleKind::Lightning) lightningRows.insert(cell.first);
        }
        int have = 0;
        std::vector<Cell> stuck;
        // The map is ordered by row and then column, so the first stuck cell named in the message
        // is the one in the topmost row, lowest column.
        for (const auto& [cell, bubble] : grid_) {
            const game::BUBBLE_DATA* kind = entry(bubble->key);
            if (!kind || kind->armName != goal->armName) continue;
            ++have;
            // With 6 such bubbles, 4 of them in rows with lightning, 4 can be reached: a goal of 5
            // is reported, a goal of 4 is not.
            if (!lightningRows.count(cell.first)) stuck.push_back(cell);
        }
        const int reachable = have - static_cast<int>(stuck.size());
        if (stuck.empty() || have < data_.goalNumber || reachable >= data_.goalNumber) return;
        add(&stuck.front(), "goal-unreachable",
            "the goal asks for " + std::to_string(data_.goalNumber) + " \"" + data_.goalKey +
                "\", which the launcher never brings, so only lightning in their row bursts "
                "them; " +
                std::to_string(reachable) + " of the " + std::to_string(have) +
                " share a row with lightning (the first without is at " + cellText(stuck.front()) +
                "): add lightning to their rows or lower the goal to " + std::to_string(reachable));
    }

    // A goal beyond the grid's own bubbles of its look waits on the launcher, which brings a
    // key only while one hangs near the bottom (a goal beyond the launcher too is goal-short).
    void relyOnLauncher(const std::string& armName) {
        int inGrid = 0;
        for (const auto& [cell, bubble] : grid_) {
            const game::BUBBLE_DATA* kind = entry(bubble->key);
            inGrid += kind && kind->armName == armName;
        }
        const int brought = LauncherSupply(data_, content_);
        // For a goal of 10 with 6 in the grid, a supply of 5 gives the warning and asks for 4
        // more, while a supply of 3 makes only 9 and returns here.
        if (inGrid >= data_.goalNumber || inGrid + brought < data_.goalNumber) return;
        // Built directly because add() makes errors only, and this is a warning: the goal may
        // still be met.
        findings_.push_back(MakeFinding(
            level_, false, "goal-from-launcher", nullptr,
            "the goal asks for " + std::to_string(data_.goalNumber) + " \"" + data_.goalKey +
                "\" and the grid holds " + std::to_string(inGrid) +
                ": the rest must come from the launcher, which brings a key only while one hangs "
                "near the bottom; put " +
                std::to_string(data_.goalNumber - inGrid) + " more in the grid to be sure"));
    }

    void gemsReach() {
        const std::set<int> colours = poolColours();
        int have = 0;
        std::vector<Cell> stuck;
        for (const game::LEVELDATA& bubble : data_.bubbles) {
            const game::BUBBLE_DATA* kind = entry(bubble.key);
            // Only entries with "I" 0 are counted, so a gem's other pieces do not raise the total.
            if (!kind || kind->kind != game::BubbleKind::Gem || bubble.I != 0) continue;
            ++have;
            // A gem is stuck when no ordinary key in the pool has its colour number: with pool
            // colours 0 and 2, a gem of colour 1 is stuck.
            if (!colours.count(bubble.C)) stuck.emplace_back(bubble.x, bubble.y);
        }
        const int reachable = have - static_cast<int>(stuck.size());
        if (stuck.empty() || have < data_.goalNumber || reachable >= data_.goalNumber) return;
        add(&stuck.front(), "goal-unreachable",
            "the goal asks for " + std::to_string(data_.goalNumber) + " gems and " +
                std::to_string(stuck.size()) + " of the " + std::to_string(have) +
                " have a colour the launcher never brings (the first at " +
                cellText(stuck.front()) +
                "), and a gem breaks only under a hit of its colour: add that colour to the "
                "pool or change the gem's \"C\"");
    }

    // A null cell makes a finding about the whole level; the RowCol built here is then a mere
    // placeholder and is not passed on.
    void add(const Cell* cell, const char* code, const std::string& message) {
        const game::RowCol at = cell ? game::RowCol(cell->first, cell->second) : game::RowCol();
        findings_.push_back(MakeFinding(level_, true, code, cell ? &at : nullptr, message));
    }

    int level_;
    const game::LevelData& data_;
    const LintContent& content_;
    std::map<Cell, const game::LEVELDATA*> grid_;
    int highestColour_ = 0;
    std::vector<LintFinding> findings_;
};

}  // namespace

int LauncherSupply(const game::LevelData& data, const LintContent& content) {
    const auto goal = content.bubbles.find(data.goalKey);
    // The test for an empty pool also guards the division below.
    if (goal == content.bubbles.end() || data.objChances.empty()) return 0;
    int keys = 0;
    for (const game::ObjChance& chance : data.objChances) {
        const auto kind = content.bubbles.find(chance.Key);
        // A key listed twice in the pool counts twice, in this sum and in the pool's size alike.
        keys += kind != content.bubbles.end() && kind->second.armName == goal->second.armName;
    }
    // Multiplying before dividing keeps the share in whole numbers: 30 shots with 1 matching key
    // of 4 give 30 / 4 = 7, where 1 / 4 first would give 0. The remainder is dropped.
    return data.ballNumber * keys / static_cast<int>(data.objChances.size());
}

std::vector<LintFinding> LintGoalReach(int level, const game::LevelData& data,
                                       const LintContent& content) {
    return GoalReach(level, data, content).run();
}

}  // namespace bubblesim
