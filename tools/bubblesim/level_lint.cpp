/*
 * Checks level files against the catalogues, the level map and the tutorials, and returns what is
 * wrong as coded findings. LintContent::read must come first: it gathers the reference data, which
 * the other functions only read. LintLevel hands one level to a LevelLint, whose checks append to
 * a shared list, so findings come out in the order the checks run. LintTutorials and
 * LintIntroductions look across levels instead. Levels are loaded into the single game::LevelData
 * instance, so a caller that held a level there must load it again afterwards.
 */
#include "tools/bubblesim/level_lint.h"

#include <map>
#include <regex>

#include "engine/content/file_access.h"
#include "game/data/hcsv_file.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"

namespace bubblesim {

namespace {

// Column 0 of every row under the header.
std::set<std::string> firstColumn(const char* path) {
    // A file that cannot be opened gives an empty set, just like a table with nothing but its
    // header. The checks then report the keys looked up in it as unknown, so a missing catalogue
    // shows as many unknown-key findings and not as one error here.
    game::HCSVFile table;
    std::set<std::string> keys;
    if (!table.openFile(path)) return keys;
    for (unsigned row = 1; row < table.rowCount(); ++row) keys.insert(table.getData(row, 0));
    return keys;
}

// Kinds whose bubbles stay where they are when cut off.
bool staysWhenCutOff(game::BubbleKind kind) {
    // In hanging, these kinds turn a cut-off bubble from a floating error into a floating-fixed
    // warning.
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
// Used only for a BubblesOfArmature goal whose key has no page of its own in the table above.
const char* const kPlainGoalPage = "guid_pic_goal";

// The pages a level needs, each with what needs it.
std::map<std::string, std::string> neededPages(const game::LevelData& data) {
    // Keyed by page, and emplace keeps the first entry, so when several things need one page the
    // finding names the first met: bubbles and their overlays, then objects, then the goal.
    std::map<std::string, std::string> pages;
    // Returns whether the key has a page at all, even if that page was already noted. The armature
    // goal relies on this to choose between the key's own page and the plain one.
    const auto need = [&](const std::string& key, const std::string& what) {
        const auto found = kIntroducingPages.find(key);
        if (found != kIntroducingPages.end()) pages.emplace(found->second, what);
        return found != kIntroducingPages.end();
    };
    for (const game::LEVELDATA& bubble : data.bubbles) {
        need(bubble.key, "\"" + bubble.key + "\"");
        // "N" stands for no overlay, here and in the checks below.
        if (bubble.F != "N") need(bubble.F, "\"" + bubble.F + "\"");
    }
    for (const game::DOWNDATA& tile : data.tiles) need(tile.key, "\"" + tile.key + "\"");
    const std::string goal = "a goal of \"" + data.goalKey + "\"";
    switch (data.goalType) {
        case game::GoalKind::BottomObjects:
            need(data.goalKey, goal);
            break;
        case game::GoalKind::BubblesOfArmature:
            // A goal of "cat" finds guid_pic_cat and stops there; a goal key that is not in the
            // table falls through to guid_pic_goal.
            if (!need(data.goalKey, goal)) pages.emplace(kPlainGoalPage, goal);
            break;
        case game::GoalKind::Gems:
            // The goal key plays no part for gems: the page is looked up under the fixed catalogue
            // key.
            need("baoshi", "a goal of gems");
            break;
    }
    return pages;
}

std::string cellText(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}

// Holds the run of one level. The findings are not cleared between runs, so an object serves for
// one run, and the content is kept by reference and must outlive it.
class LevelLint {
public:
    LevelLint(int level, const LintContent& content) : level_(level), content_(content) {}

    std::vector<LintFinding> run() {
        game::LevelData& data = *game::LevelData::getInstance();
        const std::string file = "Level/Level_" + std::to_string(level_) + ".json";
        // The file is looked for before the loader is asked. Either failure ends the run with this
        // one finding, because the other checks would judge data that is not this level's.
        if (!engine::FileAccess::shared().exists(file) || !data.InitLveleData(level_)) {
            add(true, "unreadable", nullptr, "\"" + file + "\" is missing or not a JSON object");
            return findings_;
        }
        cells(data);
        pool(data);
        goal(data);
        // The rise must be strict: thresholds of 100, 100, 300 are reported, since the second does
        // not exceed the first, and so is a first threshold of 0.
        if (!(0 < data.star1 && data.star1 < data.star2 && data.star2 < data.star3)) {
            add(true, "stars-order", nullptr,
                "star thresholds " + std::to_string(data.star1) + ", " +
                    std::to_string(data.star2) + ", " + std::to_string(data.star3) +
                    " do not rise from above 0");
        }
        shots(data);
        if (!content_.mapPoints.count(level_)) {
            add(true, "no-map-point", nullptr, "the level map has no row for this level");
        }
        return findings_;
    }

private:
    // The cell may be null for a finding about the whole level; hasCell then stays false and the
    // cell must not be used. The pointer is only read during the call, so callers can pass the
    // address of a local.
    void add(bool error, const char* code, const game::RowCol* cell, const std::string& message) {
        LintFinding finding;
        finding.level = level_;
        finding.error = error;
        finding.code = code;
        finding.hasCell = cell != nullptr;
        if (cell) finding.cell = *cell;
        finding.message = message;
        findings_.push_back(finding);
    }

    void cells(const game::LevelData& data) {
        // The kind at each occupied cell, for cells inside the grid only. It feeds both the
        // hanging check and the test for uncovered objects.
        std::map<std::pair<int, int>, game::BubbleKind> grid;
        for (const game::LEVELDATA& bubble : data.bubbles) {
            const game::RowCol cell(bubble.x, bubble.y);
            if (!game::IsValidPos(bubble.x, bubble.y)) {
                add(true, "outside-grid", &cell,
                    "bubble \"" + bubble.key + "\" at " + cellText(bubble.x, bubble.y) +
                        " lies outside the grid");
                // A bubble outside the grid gets no further check and does not enter the map, so
                // it can neither hold up other bubbles nor cover an object.
                continue;
            }
            const auto found = content_.bubbles.find(bubble.key);
            const bool known = found != content_.bubbles.end();
            if (!known) {
                add(true, "unknown-key", &cell,
                    "bubble key \"" + bubble.key + "\" is not in the bubble catalogue");
            }
            if (bubble.F != "N" && !content_.upKeys.count(bubble.F)) {
                add(true, "unknown-key", &cell,
                    "overlay key \"" + bubble.F + "\" is not in the overlay catalogue");
            }
            // A bubble with an unknown key still takes its cell, as an ordinary one. Leaving it
            // out would add false floating errors for the bubbles that hang from it and a false
            // warning for an object under it.
            const game::BubbleKind kind = known ? found->second.kind : game::BubbleKind::Ordinary;
            // emplace leaves the first bubble's kind in place, so of two bubbles in one cell the
            // first in the file decides what hanging sees.
            if (!grid.emplace(std::make_pair(bubble.x, bubble.y), kind).second) {
                add(true, "cell-twice", &cell,
                    "a second bubble at " + cellText(bubble.x, bubble.y));
            }
        }
        // Must wait until the whole map is filled, because a bubble may hang from one that the
        // file lists later.
        hanging(grid);
        std::set<std::pair<int, int>> tiles;
        for (const game::DOWNDATA& tile : data.tiles) {
            const game::RowCol cell(tile.x, tile.y);
            if (!game::IsValidPos(tile.x, tile.y)) {
                add(true, "outside-grid", &cell,
                    "object \"" + tile.key + "\" at " + cellText(tile.x, tile.y) +
                        " lies outside the grid");
                continue;
            }
            if (!content_.downKeys.count(tile.key)) {
                add(true, "unknown-key", &cell,
                    "object key \"" + tile.key + "\" is not in the bottom-object catalogue");
            }
            if (!tiles.insert({tile.x, tile.y}).second) {
                add(true, "cell-twice", &cell, "a second object at " + cellText(tile.x, tile.y));
            }
            // Relies on the bubble loop having finished. An object in a cell that only an
            // out-of-grid or missing bubble would have covered counts as uncovered.
            if (!grid.count({tile.x, tile.y})) {
                add(false, "tile-uncovered", &cell,
                    "object \"" + tile.key + "\" at " + cellText(tile.x, tile.y) +
                        " has no bubble over it");
            }
        }
    }

    // Every bubble must hang from row 0 through its neighbours, or the first fall check drops
    // it before the player has shot.
    void hanging(const std::map<std::pair<int, int>, game::BubbleKind>& grid) {
        // A flood fill from row 0: `held` is what has been reached, `open` what still has
        // neighbours to visit. With bubbles only at 0,3 and 4,3, the first is held at once, finds
        // no neighbour in the map, and the second is left over as floating.
        std::set<std::pair<int, int>> held;
        std::vector<std::pair<int, int>> open;
        for (const auto& [cell, kind] : grid) {
            if (cell.first == 0 && held.insert(cell).second) open.push_back(cell);
        }
        std::vector<game::RowCol> around;
        while (!open.empty()) {
            const std::pair<int, int> cell = open.back();
            open.pop_back();
            // Emptied before reuse, so neighbours of the previous cell cannot linger whatever
            // GetAround does with the vector.
            around.clear();
            game::GetAround(cell.first, cell.second, around);
            for (const game::RowCol& next : around) {
                const std::pair<int, int> key(next.row, next.col);
                // The map lookup drops neighbours without a bubble, and with them any cell off the
                // grid. Inserting into `held` before pushing means a cell is opened once only,
                // which ends the loop although neighbours lead back to each other. Kinds are not
                // looked at: a held rock passes the hold on like any other bubble.
                if (grid.count(key) && held.insert(key).second) open.push_back(key);
            }
        }
        for (const auto& [cell, kind] : grid) {
            // What the fill never reached hangs from nothing. The map is ordered, so these
            // findings come by row and then by column, not in file order.
            if (held.count(cell)) continue;
            const game::RowCol at(cell.first, cell.second);
            if (staysWhenCutOff(kind)) {
                add(false, "floating-fixed", &at,
                    "bubble at " + cellText(at.row, at.col) +
                        " hangs from nothing; its kind stays put, out of every group");
            } else {
                add(true, "floating", &at,
                    "bubble at " + cellText(at.row, at.col) +
                        " hangs from nothing and falls before the first shot");
            }
        }
    }

    void pool(const game::LevelData& data) {
        if (data.objChances.empty()) {
            add(true, "empty-pool", nullptr, "the launcher's pool (\"ObjChance\") is empty");
        }
        for (const game::ObjChance& chance : data.objChances) {
            // Entries are judged one by one, so an unknown key that the pool names twice is
            // reported twice.
            if (!content_.bubbles.count(chance.Key)) {
                add(true, "unknown-pool-key", nullptr,
                    "the launcher's pool names \"" + chance.Key +
                        "\", which the bubble catalogue does not hold");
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
                const game::BUBBLE_DATA* goal = entry(data.goalKey);
                // A goal key missing from the catalogue has no armature to compare with, so
                // nothing counts as a target and the goal is reported as short.
                if (!goal) return 0;
                for (const game::LEVELDATA& bubble : data.bubbles) {
                    const game::BUBBLE_DATA* kind = entry(bubble.key);
                    // Compared by armature and not by key, so bubbles of different keys that share
                    // the goal's armature count as well.
                    have += kind && kind->armName == goal->armName;
                }
                // The launcher brings as many more as the shots allow.
                for (const game::ObjChance& chance : data.objChances) {
                    // The launcher could in principle supply the goal's bubble with every shot.
                    // With 3 matching bubbles on the board, 20 shots and the goal key once in the
                    // pool, the count is 23.
                    if (chance.Key == data.goalKey) have += data.ballNumber;
                }
                return have;
            }
            case game::GoalKind::Gems:
                for (const game::LEVELDATA& bubble : data.bubbles) {
                    const game::BUBBLE_DATA* kind = entry(bubble.key);
                    have += bubble.I == 0 && kind && kind->kind == game::BubbleKind::Gem;
                }
                return have;
        }
        // Kept apart from 0, which means a known goal without targets; goal reports the two under
        // different codes.
        return -1;
    }

    // Null for a key the catalogue does not hold. The pointer leads into the content's own map and
    // stays good as long as that does.
    const game::BUBBLE_DATA* entry(const std::string& key) const {
        const auto found = content_.bubbles.find(key);
        return found == content_.bubbles.end() ? nullptr : &found->second;
    }

    void goal(const game::LevelData& data) {
        const int have = targets(data);
        if (have < 0) {
            add(true, "goal-kind", nullptr,
                "goal type " + std::to_string(static_cast<int>(data.goalType)) +
                    " is none of 0 (objects), 1 (bubbles), 2 (gems)");
        } else if (data.goalNumber < 1 || have < data.goalNumber) {
            // A goal number below 1 ends here too, though any count would satisfy it. A goal of 10
            // with 7 targets is short; 10 with 10 passes.
            add(true, "goal-short", nullptr,
                "the goal asks for " + std::to_string(data.goalNumber) + " \"" + data.goalKey +
                    "\" and the level holds " + std::to_string(have));
        }
    }

    // The fewest shots a goal could need: one at all, and one per gem, since a gem breaks only
    // under a hit of its own colour.
    void shots(const game::LevelData& data) {
        // A gem goal of 5 needs 5 shots, so 4 are reported. The lower limit of 1 covers a gem goal
        // of 0, which would otherwise let a level without shots pass.
        const int least = data.goalType == game::GoalKind::Gems ? std::max(1, data.goalNumber) : 1;
        if (data.ballNumber < least) {
            add(true, "shots-short", nullptr,
                std::to_string(data.ballNumber) + " shots, and the goal needs at least " +
                    std::to_string(least));
        }
    }

    int level_;
    const LintContent& content_;
    std::vector<LintFinding> findings_;
};

}  // namespace

// A source that cannot be opened leaves its part empty and raises no error here. Without the UI
// configuration there are no tutorials and levelCount stays 0.
LintContent LintContent::read() {
    LintContent content;
    game::HCSVFile catalogue;
    if (catalogue.openFile("CSV/Bubble.csv")) {
        for (unsigned row = 1; row < catalogue.rowCount(); ++row) {
            game::BUBBLE_DATA bubble = game::BubbleData::readRow(catalogue, row);
            // emplace ignores a key that is already there, which is what keeps the first row of a
            // repeated key.
            content.bubbles.emplace(bubble.key, bubble);
        }
    }
    content.downKeys = firstColumn("CSV/BubbleDown.csv");
    content.upKeys = firstColumn("CSV/BubbleUp.csv");
    for (const std::string& id : firstColumn(game::LevelMapData::kPointFile)) {
        // Text that is not a number becomes 0, which matches no level, as the level file names
        // accepted below count from 1.
        content.mapPoints.insert(std::atoi(id.c_str()));
    }
    game::UiConfig& config = *game::UiConfig::getInstance();
    if (config.InitUiConfig("UI/ui_cfg.json")) {
        content.levelCount = config.levelCount;
        for (const game::GUIDPARAM& guide : config.guid_param) {
            content.tutorials.push_back(guide.level);
            // Every entry is listed in tutorials, but only a level's first one gives its pages.
            // The test must come before the subscript on the next line, which creates the entry;
            // even a first entry without pages then shuts out later ones.
            if (content.tutorialPages.count(guide.level)) continue;
            std::set<std::string>& pages = content.tutorialPages[guide.level];
            for (const game::GUIDITEM& page : guide.picarray) pages.insert(page.picname);
        }
    }
    // A leading zero is refused, so "Level_007.json" does not count, and six digits at most keep
    // the number well within what std::stoi can hold.
    const std::regex name("Level/Level_([1-9][0-9]{0,5})\\.json");
    for (const std::string& file : engine::FileAccess::shared().listFolder("Level", ".json")) {
        std::smatch number;
        if (std::regex_match(file, number, name)) {
            // Compared as numbers, so level 10 ranks above level 9 in whatever order the folder is
            // listed.
            content.highestLevelFile = std::max(content.highestLevelFile, std::stoi(number[1]));
        }
    }
    return content;
}

std::vector<LintFinding> LintLevel(int level, const LintContent& content) {
    return LevelLint(level, content).run();
}

std::vector<LintFinding> LintTutorials(const LintContent& content) {
    std::vector<LintFinding> findings;
    // Goes by tutorial entry and not by level, so two entries for the same missing level give two
    // findings.
    for (int level : content.tutorials) {
        if (engine::FileAccess::shared().exists("Level/Level_" + std::to_string(level) + ".json")) {
            continue;
        }
        LintFinding finding;
        finding.level = level;
        finding.code = "tutorial-no-level";
        finding.message =
            "a tutorial is given for level " + std::to_string(level) + ", which has no file";
        findings.push_back(finding);
    }
    return findings;
}

std::vector<LintFinding> LintIntroductions(const LintContent& content, int first, int last) {
    std::vector<LintFinding> findings;
    std::set<std::string> introduced;
    game::LevelData& data = *game::LevelData::getInstance();
    // Starts from level 1 whatever `first` is, to learn what earlier levels have introduced. With
    // first 5 and last 8, a kind met in levels 3 and 6 belongs to level 3: level 6 is not held to
    // it, and level 3 is too early to be reported.
    for (int level = 1; level <= last; ++level) {
        const std::string file = "Level/Level_" + std::to_string(level) + ".json";
        // A level that cannot be loaded is passed over without a finding here; LintLevel reports
        // it. Whatever it would have introduced falls to the next level that needs it.
        if (!engine::FileAccess::shared().exists(file) || !data.InitLveleData(level)) continue;
        const auto tutorial = content.tutorialPages.find(level);
        for (const auto& [page, what] : neededPages(data)) {
            // Only the first level that needs a page is held to it.
            if (!introduced.insert(page).second || level < first) continue;
            // A level without a tutorial is reported for each page new in it. The page already
            // counts as introduced by now, so its absence is reported for this level and not again
            // for later ones.
            if (tutorial != content.tutorialPages.end() && tutorial->second.count(page)) continue;
            LintFinding finding;
            finding.level = level;
            finding.code = "not-introduced";
            finding.message = what + " first comes in this level, and its tutorial has no page \"" +
                              page + "\" to introduce it";
            findings.push_back(finding);
        }
    }
    return findings;
}

}  // namespace bubblesim
