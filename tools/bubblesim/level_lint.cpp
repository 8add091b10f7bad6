/*
 * Checks level files against the game's content and reports what would make a level unplayable or
 * odd. LintContent::read() gathers the catalogues, map points and tutorials first, and the checks
 * then compare against that. LintLevel loads one level into the shared LevelData, runs the checks
 * in a fixed order and folds long repeats into summaries. LintTutorials and LintIntroductions look
 * across levels instead. LintLevel and LintIntroductions overwrite the shared LevelData, so
 * nothing else may rely on the level it held before.
 */
#include "tools/bubblesim/level_lint.h"

#include <map>
#include <regex>

#include "engine/content/file_access.h"
#include "game/data/catalogue_fields.h"
#include "game/data/hcsv_file.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "tools/bubblesim/level_lint_file.h"
#include "tools/bubblesim/level_lint_reach.h"

namespace bubblesim {

namespace {

// Column 0 of every row under the header.
std::set<std::string> firstColumn(const char* path) {
    game::HCSVFile table;
    std::set<std::string> keys;
    // A table that cannot be opened gives an empty set, so the keys later looked up in it count as
    // unknown.
    if (!table.openFile(path)) return keys;
    for (unsigned row = 1; row < table.rowCount(); ++row) keys.insert(table.getData(row, 0));
    return keys;
}

// Kinds whose bubbles stay where they are when cut off.
bool staysWhenCutOff(game::BubbleKind kind) {
    return kind == game::BubbleKind::Air || kind == game::BubbleKind::Rock ||
           kind == game::BubbleKind::WoodenBox;
}

// The tutorial page that introduces each kind that needs one, by the catalogue key the level
// files name it with; and the page of a goal of plain coloured bubbles.
const std::map<std::string, std::string> kIntroducingPages = {
    {"cat", "guid_pic_cat"},
    {"kongqi", "guid_pic_air"},
    {"shandian", "guid_pic_lightning"},
    {"shitou", "guid_pic_rock"},
    {"heidong", "guid_pic_blackhole"},
    {"muxiang", "guid_pic_crate"},
    {"baoshi", "guid_pic_gem"},
    {"star", "guid_pic_star"},
    {"zuanshi", "guid_pic_diamond"},
    {"yunduo", "guid_pic_cloud"},
};
const char* const kPlainGoalPage = "guid_pic_goal";

// The pages a level needs, each with what needs it.
std::map<std::string, std::string> neededPages(const game::LevelData& data) {
    // Keyed by page, so a page needed for several reasons is listed once. emplace keeps the first
    // reason: bubbles and their overlays come before bottom objects, and the goal comes last.
    std::map<std::string, std::string> pages;
    const auto need = [&](const std::string& key, const std::string& what) {
        // The result tells whether the key has an introducing page at all, not whether it was
        // newly added; the bubble goal below depends on that to choose its fallback.
        const auto found = kIntroducingPages.find(key);
        if (found != kIntroducingPages.end()) pages.emplace(found->second, what);
        return found != kIntroducingPages.end();
    };
    for (const game::LEVELDATA& bubble : data.bubbles) {
        need(bubble.key, "\"" + bubble.key + "\"");
        if (bubble.F != "N") need(bubble.F, "\"" + bubble.F + "\"");
    }
    for (const game::DOWNDATA& tile : data.tiles) need(tile.key, "\"" + tile.key + "\"");
    const std::string goal = "a goal of \"" + data.goalKey + "\"";
    switch (data.goalType) {
        case game::GoalKind::BottomObjects:
            need(data.goalKey, goal);
            break;
        case game::GoalKind::BubblesOfArmature:
            // A goal of "cat" asks for the cat page, while a goal of "red", which has no page of
            // its own, asks for the plain goal page.
            if (!need(data.goalKey, goal)) pages.emplace(kPlainGoalPage, goal);
            break;
        case game::GoalKind::Gems:
            need("baoshi", "a goal of gems");
            break;
    }
    return pages;
}

const char* const kGridRange = ": rows run from 0 to 199, columns from 0 to 10 (to 9 in odd rows)";

std::string cellText(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}

// Checks a single level, collecting findings in the order the checks run. It keeps only a
// reference to the content, which must outlive it.
class LevelLint {
public:
    LevelLint(int level, const LintContent& content) : level_(level), content_(content) {}

    std::vector<LintFinding> run() {
        game::LevelData& data = *game::LevelData::getInstance();
        findings_ = LintLevelFile(level_);
        const bool unreadable = !findings_.empty() && findings_.front().code == "unreadable";
        // An "unreadable" finding must be first in the list to stop the work here, and then the
        // level reader is not called at all. If the reader itself refuses the file, that is added
        // to what the file checks found; the checks below need loaded data in either case.
        if (unreadable || !data.InitLveleData(level_)) {
            if (!unreadable) {
                add(true, "unreadable", nullptr, "the level reader refuses the file");
            }
            return findings_;
        }
        cells(data);
        pool(data);
        goal(data);
        for (LintFinding& finding : LintGoalReach(level_, data, content_)) {
            findings_.push_back(finding);
        }
        // The comparisons are strict, so 100, 100, 300 fails as surely as 300, 200, 100.
        if (!(0 < data.star1 && data.star1 < data.star2 && data.star2 < data.star3)) {
            add(true, "stars-order", nullptr,
                "star thresholds " + std::to_string(data.star1) + ", " +
                    std::to_string(data.star2) + ", " + std::to_string(data.star3) +
                    " do not rise from above 0: give \"Star\" three rising scores, the first above "
                    "0");
        }
        shots(data);
        if (!content_.mapPoints.count(level_)) {
            add(true, "no-map-point", nullptr,
                "the level map has no row for this level: add one to \"CSV/Point.csv\"");
        }
        return findings_;
    }

private:
    void add(bool error, const char* code, const game::RowCol* cell, const std::string& message) {
        findings_.push_back(MakeFinding(level_, error, code, cell, message));
    }

    void cells(const game::LevelData& data) {
        std::map<std::pair<int, int>, game::BubbleKind> grid;
        for (const game::LEVELDATA& bubble : data.bubbles) {
            const game::RowCol cell(bubble.x, bubble.y);
            if (!game::IsValidPos(bubble.x, bubble.y)) {
                add(true, "outside-grid", &cell,
                    "bubble \"" + bubble.key + "\" at " + cellText(bubble.x, bubble.y) +
                        " lies outside the grid" + kGridRange);
                // A bubble outside the grid gets this one finding. It is not entered in `grid`, so
                // it can neither hold up other bubbles nor cover an object.
                continue;
            }
            const auto found = content_.bubbles.find(bubble.key);
            const bool known = found != content_.bubbles.end();
            if (!known) {
                add(true, "unknown-key", &cell,
                    "bubble key \"" + bubble.key +
                        "\" is not in the bubble catalogue: name a key of \"CSV/Bubble.csv\"");
            }
            if (bubble.F != "N" && !content_.upKeys.count(bubble.F)) {
                add(true, "unknown-key", &cell,
                    "overlay key \"" + bubble.F +
                        "\" is not in the overlay catalogue: name a key of \"CSV/BubbleUp.csv\" "
                        "or \"N\" for none");
            }
            // A bubble with an unknown key still fills its cell as an ordinary one. Otherwise its
            // neighbours would be reported as floating and the object under it as uncovered, all
            // from one wrong key.
            const game::BubbleKind kind = known ? found->second.kind : game::BubbleKind::Ordinary;
            // The first bubble listed for a cell keeps it; the kind of a second one has no part in
            // the later checks.
            if (!grid.emplace(std::make_pair(bubble.x, bubble.y), kind).second) {
                add(true, "cell-twice", &cell,
                    "a second bubble at " + cellText(bubble.x, bubble.y) + ": remove one of them");
            }
        }
        // This waits until the whole list is read, because a bubble may be listed before the one
        // it hangs from.
        hanging(grid);
        std::set<std::pair<int, int>> tiles;
        for (const game::DOWNDATA& tile : data.tiles) {
            const game::RowCol cell(tile.x, tile.y);
            if (!game::IsValidPos(tile.x, tile.y)) {
                add(true, "outside-grid", &cell,
                    "object \"" + tile.key + "\" at " + cellText(tile.x, tile.y) +
                        " lies outside the grid" + kGridRange);
                continue;
            }
            if (!content_.downKeys.count(tile.key)) {
                add(true, "unknown-key", &cell,
                    "object key \"" + tile.key +
                        "\" is not in the bottom-object catalogue: name a key of "
                        "\"CSV/BubbleDown.csv\"");
            }
            if (!tiles.insert({tile.x, tile.y}).second) {
                add(true, "cell-twice", &cell,
                    "a second object at " + cellText(tile.x, tile.y) + ": remove one");
            }
            // Needs the finished bubble grid. An uncovered object is only a warning, unlike the
            // other findings about objects here.
            if (!grid.count({tile.x, tile.y})) {
                add(false, "tile-uncovered", &cell,
                    "object \"" + tile.key + "\" at " + cellText(tile.x, tile.y) +
                        " has no bubble over it, so it counts at once: put a bubble over it");
            }
        }
    }

    // Every bubble must hang from row 0 through its neighbours, or the first fall check drops
    // it before the player has shot.
    void hanging(const std::map<std::pair<int, int>, game::BubbleKind>& grid) {
        // A flood fill from the bubbles in row 0. `held` marks a cell as soon as it is put in
        // `open`, so no cell is queued twice and the walk ends even where neighbours form rings.
        // With bubbles at 0,3 and 5,5 alone, only the first is ever held, and the second is
        // reported.
        std::set<std::pair<int, int>> held;
        std::vector<std::pair<int, int>> open;
        for (const auto& [cell, kind] : grid) {
            if (cell.first == 0 && held.insert(cell).second) open.push_back(cell);
        }
        std::vector<game::RowCol> around;
        while (!open.empty()) {
            const std::pair<int, int> cell = open.back();
            open.pop_back();
            around.clear();
            game::GetAround(cell.first, cell.second, around);
            for (const game::RowCol& next : around) {
                const std::pair<int, int> key(next.row, next.col);
                // The grid is asked first so that empty cells never enter `held`. The kind is not
                // looked at: a fixed bubble carries the hold on to its neighbours like an ordinary
                // one.
                if (grid.count(key) && held.insert(key).second) open.push_back(key);
            }
        }
        for (const auto& [cell, kind] : grid) {
            if (held.count(cell)) continue;
            const game::RowCol at(cell.first, cell.second);
            // Being cut off is a warning for kinds that stay in place and an error for those that
            // would fall. The map's order gives these findings row by row.
            if (staysWhenCutOff(kind)) {
                add(false, "floating-fixed", &at,
                    "bubble at " + cellText(at.row, at.col) +
                        " hangs from nothing; its kind stays put, out of every group: hang it "
                        "from a neighbour or remove it");
            } else {
                add(true, "floating", &at,
                    "bubble at " + cellText(at.row, at.col) +
                        " hangs from nothing and falls before the first shot: hang it from a "
                        "neighbour or remove it");
            }
        }
    }

    void pool(const game::LevelData& data) {
        if (data.objChances.empty()) {
            add(true, "empty-pool", nullptr,
                "the launcher's pool (\"ObjChance\") is empty: list the colours it may load");
        }
        // An entry is checked each time it is listed, so a wrong key listed twice gives two
        // findings.
        for (const game::ObjChance& chance : data.objChances) {
            if (!content_.bubbles.count(chance.Key)) {
                add(true, "unknown-pool-key", nullptr,
                    "the launcher's pool names \"" + chance.Key +
                        "\", which the bubble catalogue does not hold: name a key of "
                        "\"CSV/Bubble.csv\"");
            }
        }
    }

    // How many targets of the goal the level holds; -1 for a goal kind no rule knows.
    int targets(const game::LevelData& data) const {
        int have = 0;
        switch (data.goalType) {
            case game::GoalKind::BottomObjects:
                for (const game::DOWNDATA& tile : data.tiles) have += tile.key == data.goalKey;
                return have;
            case game::GoalKind::BubblesOfArmature: {
                // Bubbles match the goal by armature name, not by key, so different keys that
                // share an armature count together. A goal key missing from the catalogue gives 0,
                // and goalKeyKnown() then reports it.
                const game::BUBBLE_DATA* goal = entry(data.goalKey);
                if (!goal) return 0;
                for (const game::LEVELDATA& bubble : data.bubbles) {
                    const game::BUBBLE_DATA* kind = entry(bubble.key);
                    have += kind && kind->armName == goal->armName;
                }
                // What the launcher is expected to bring counts too, so a goal may ask for more
                // than the board holds at the start.
                return have + LauncherSupply(data, content_);
            }
            case game::GoalKind::Gems:
                for (const game::LEVELDATA& bubble : data.bubbles) {
                    const game::BUBBLE_DATA* kind = entry(bubble.key);
                    // A gem counts only when its `I` is 0 and the catalogue gives its key the gem
                    // kind; the goal's own key is not consulted.
                    have += bubble.I == 0 && kind && kind->kind == game::BubbleKind::Gem;
                }
                return have;
        }
        // Reached when the number in the level file matches none of the enumerators.
        return -1;
    }

    const game::BUBBLE_DATA* entry(const std::string& key) const {
        const auto found = content_.bubbles.find(key);
        return found == content_.bubbles.end() ? nullptr : &found->second;
    }

    // The goal's key must name what the goal counts.
    bool goalKeyKnown(const game::LevelData& data) {
        // Only the two goal kinds that count by key are checked; a goal of gems passes whatever
        // its key says.
        if (data.goalType == game::GoalKind::BubblesOfArmature && !entry(data.goalKey)) {
            add(true, "unknown-key", nullptr,
                "goal key \"" + data.goalKey +
                    "\" is not in the bubble catalogue: name a key of \"CSV/Bubble.csv\", such as "
                    "\"red\" or \"cat\"");
            return false;
        }
        if (data.goalType == game::GoalKind::BottomObjects &&
            !content_.downKeys.count(data.goalKey)) {
            add(true, "unknown-key", nullptr,
                "goal key \"" + data.goalKey +
                    "\" is not in the bottom-object catalogue: name a key of "
                    "\"CSV/BubbleDown.csv\", such as \"star\" or \"zuanshi\"");
            return false;
        }
        return true;
    }

    void goal(const game::LevelData& data) {
        const int have = targets(data);
        if (have < 0) {
            add(true, "goal-kind", nullptr,
                "goal type " + std::to_string(static_cast<int>(data.goalType)) +
                    " is none of 0 (objects), 1 (bubbles), 2 (gems): write one of them");
            return;
        }
        // Must come before the count is compared: an unknown key has 0 targets, and the same
        // mistake would be reported a second time as a goal that is too short.
        if (!goalKeyKnown(data)) return;
        if (data.goalNumber < 1) {
            add(true, "goal-short", nullptr,
                "the goal asks for " + std::to_string(data.goalNumber) +
                    " items: a level is won when its goal is met, so ask for 1 or more");
        } else if (have < data.goalNumber) {
            // `have` already includes the launcher's share, which is taken out again for the
            // message: with 12 in all and 4 from the launcher, it says the level holds 8 with
            // about 4 more, and offers 12 as the goal.
            const int brought = data.goalType == game::GoalKind::BubblesOfArmature
                                    ? LauncherSupply(data, content_)
                                    : 0;
            add(true, "goal-short", nullptr,
                "the goal asks for " + std::to_string(data.goalNumber) + " \"" + data.goalKey +
                    "\" and the level holds " + std::to_string(have - brought) +
                    (brought ? " with about " + std::to_string(brought) +
                                   " more from the launcher (one in " +
                                   std::to_string(data.objChances.size()) + " of its pool over " +
                                   std::to_string(data.ballNumber) + " shots)"
                             : "") +
                    ": lower the goal to " + std::to_string(have) + " or add more");
        }
    }

    // The fewest shots a goal could need: one at all, one per gem, since a gem breaks only under
    // a hit of its own colour, and one per four bubbles or objects of the goal, more than a
    // shot takes but in rare luck.
    void shots(const game::LevelData& data) {
        int least = 1;
        if (data.goalType == game::GoalKind::Gems) {
            least = std::max(1, data.goalNumber);
        } else {
            // Division rounded up: a goal of 8 gives 11 / 4 = 2 shots and a goal of 9 gives 12 / 4
            // = 3, where 9 gems would need 9. The lower bound of 1 also covers a goal of 0 or
            // less.
            least = std::max(1, (data.goalNumber + kGoalItemsPerShot - 1) / kGoalItemsPerShot);
        }
        if (data.ballNumber < least) {
            add(true, "shots-short", nullptr,
                std::to_string(data.ballNumber) + " shots for a goal of " +
                    std::to_string(data.goalNumber) + ", which needs at least " +
                    std::to_string(least) + ": set \"BallNumber\" to " + std::to_string(least) +
                    " or more");
        }
    }

    static constexpr int kGoalItemsPerShot = 4;

    int level_;
    const LintContent& content_;
    std::vector<LintFinding> findings_;
};

}  // namespace

// Gathers what the checks compare a level with, so that one reading can serve many levels. A file
// that cannot be opened raises no error here; its part of the content keeps its initial value.
LintContent LintContent::read() {
    LintContent content;
    game::HCSVFile catalogue;
    if (catalogue.openFile("CSV/Bubble.csv")) {
        for (unsigned row = 1; row < catalogue.rowCount(); ++row) {
            game::BUBBLE_DATA bubble = game::ReadCsvRow<game::BUBBLE_DATA>(catalogue, row);
            // If a key stands in several rows, emplace keeps the first.
            content.bubbles.emplace(bubble.key, bubble);
        }
    }
    content.downKeys = firstColumn("CSV/BubbleDown.csv");
    content.upKeys = firstColumn("CSV/BubbleUp.csv");
    for (const std::string& id : firstColumn(game::LevelMapData::kPointFile)) {
        content.mapPoints.insert(std::atoi(id.c_str()));
    }
    game::UiConfig& config = *game::UiConfig::getInstance();
    if (config.InitUiConfig("UI/ui_cfg.json")) {
        content.levelCount = config.levelCount;
        for (const game::GUIDPARAM& guide : config.guid_param) {
            content.tutorials.push_back(guide.level);
            // The first guide entry for a level decides its pages. A later entry for the same
            // level is still listed in `tutorials` but adds no pages.
            if (content.tutorialPages.count(guide.level)) continue;
            std::set<std::string>& pages = content.tutorialPages[guide.level];
            for (const game::GUIDITEM& page : guide.picarray) pages.insert(page.picname);
        }
    }
    // The number has no leading zero and at most six digits, so "Level_12.json" matches,
    // "Level_012.json" does not, and std::stoi cannot overflow an int.
    const std::regex name("Level/Level_([1-9][0-9]{0,5})\\.json");
    for (const std::string& file : engine::FileAccess::shared().listFolder("Level", ".json")) {
        std::smatch number;
        if (std::regex_match(file, number, name)) {
            content.highestLevelFile = std::max(content.highestLevelFile, std::stoi(number[1]));
        }
    }
    return content;
}

// A null `cell` marks a finding about the level as a whole. The cell is copied, so callers may
// pass the address of a local.
LintFinding MakeFinding(int level, bool error, const char* code, const game::RowCol* cell,
                        const std::string& message) {
    LintFinding finding;
    finding.level = level;
    finding.error = error;
    finding.code = code;
    finding.hasCell = cell != nullptr;
    if (cell) finding.cell = *cell;
    finding.message = message;
    return finding;
}

// Lets the first kShownRepeats findings of each level and code through in their order, and
// replaces the rest by one summary per level and code, placed after everything shown. If the limit
// were 3, five findings of one code would give three lines and a summary.
std::vector<LintFinding> SummariseRepeats(const std::vector<LintFinding>& findings) {
    std::vector<LintFinding> shown;
    std::map<std::pair<int, std::string>, LintFinding> summaries;
    std::vector<std::pair<int, std::string>> order;
    std::map<std::pair<int, std::string>, int> seen;
    for (const LintFinding& finding : findings) {
        const std::pair<int, std::string> key(finding.level, finding.code);
        if (++seen[key] <= kShownRepeats) {
            shown.push_back(finding);
            continue;
        }
        // The first finding over the limit becomes the model for the summary, which keeps its
        // level, code and severity. That one and those after it each add one to `repeats`.
        auto [at, fresh] = summaries.try_emplace(key, finding);
        if (fresh) order.push_back(key);
        at->second.repeats += 1;
    }
    // `order` keeps the summaries in the order their codes first went over the limit; walking the
    // map would sort them by level and code.
    for (const auto& key : order) {
        LintFinding summary = summaries.at(key);
        // The model's cell is dropped, since the summary speaks for several places.
        summary.hasCell = false;
        summary.message = std::to_string(summary.repeats) + " more \"" + summary.code +
                          "\" findings in this level, like the " + std::to_string(kShownRepeats) +
                          " above";
        shown.push_back(summary);
    }
    return shown;
}

std::vector<LintFinding> LintLevel(int level, const LintContent& content) {
    return SummariseRepeats(LevelLint(level, content).run());
}

std::vector<LintFinding> LintTutorials(const LintContent& content) {
    std::vector<LintFinding> findings;
    // Works from the tutorials rather than from the level files, so it finds tutorials whose level
    // is gone. A level listed twice is reported twice.
    for (int level : content.tutorials) {
        if (engine::FileAccess::shared().exists("Level/Level_" + std::to_string(level) + ".json")) {
            continue;
        }
        LintFinding finding;
        finding.level = level;
        finding.code = "tutorial-no-level";
        finding.message = "a tutorial is given for level " + std::to_string(level) +
                          ", which has no file: move the tutorial or add the level";
        findings.push_back(finding);
    }
    return findings;
}

std::vector<LintFinding> LintIntroductions(const LintContent& content, int first, int last) {
    std::vector<LintFinding> findings;
    std::set<std::string> introduced;
    game::LevelData& data = *game::LevelData::getInstance();
    // Starts at level 1 even when `first` is higher, to learn what earlier levels brought in. With
    // first = 5, a page needed in levels 3 and 6 is claimed by level 3 without a finding, and
    // level 6 is not blamed. Levels that are missing or unreadable are passed over and claim
    // nothing.
    for (int level = 1; level <= last; ++level) {
        const std::string file = "Level/Level_" + std::to_string(level) + ".json";
        if (!engine::FileAccess::shared().exists(file) || !data.InitLveleData(level)) continue;
        const auto tutorial = content.tutorialPages.find(level);
        for (const auto& [page, what] : neededPages(data)) {
            // Only the first level that needs a page is held to it.
            if (!introduced.insert(page).second || level < first) continue;
            // A level without a tutorial is treated like one whose tutorial lacks the page.
            if (tutorial != content.tutorialPages.end() && tutorial->second.count(page)) continue;
            LintFinding finding;
            finding.level = level;
            finding.code = "not-introduced";
            finding.message = what + " first comes in this level, and its tutorial has no page \"" +
                              page + "\" to introduce it: add the page to the level's tutorial";
            findings.push_back(finding);
        }
    }
    return findings;
}

}  // namespace bubblesim
