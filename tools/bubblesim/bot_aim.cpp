#include "tools/bubblesim/bot_aim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/base/portable_math.h"
#include "game/core/bubble.h"
#include "game/core/free_point_index.h"
#include "game/core/map_grid.h"
#include "game/core/map_layer.h"

namespace bubblesim {

namespace {

using game::RowCol;

constexpr double kPi = 3.14159265358979323846;
constexpr double kLowestAngle = 16;  // degrees; flatter taps are refused by the launcher
constexpr double kAngleStep = 0.5;
constexpr float kTraceStep = 3;        // points along the path
constexpr float kTraceLength = 4000;   // a few wall bounces
constexpr float kShotRadius = 18;      // the shot's centre turns this far from a wall
constexpr float kContactLag = 13;      // the shot's node trails its contact by up to a frame
constexpr float kTouchDistance = 400;  // how far along the aim the tap is given
constexpr float kCeilingFromRow0 = static_cast<float>(game::kBubbleRadius) - kShotRadius;

// The hanging bubbles' keys, cell by cell, and which of them hang from row 0.
class Board {
public:
    explicit Board(const game::MapGrid& grid) {
        for (int row = 0; row < game::kGridRows; ++row) {
            for (int col = 0; col < game::columnsInRow(row); ++col) {
                if (const game::Bubble* bubble = grid.bubbleAt(row, col)) {
                    keys_[index({row, col})] = &bubble->data().key;
                }
            }
        }
        markHeld();
    }

    const std::string* keyAt(RowCol cell) const {
        return game::IsValidPos(cell.row, cell.col) ? keys_[index(cell)] : nullptr;
    }

    // The connected cells holding `key`, from `start` (which counts whatever it holds).
    std::vector<RowCol> group(RowCol start, const std::string& key) const {
        std::vector<RowCol> cells{start};
        std::vector<bool> seen(game::kGridCells, false);
        seen[index(start)] = true;
        std::vector<RowCol> around;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            around.clear();
            game::GetAround(cells[i].row, cells[i].col, around);
            for (RowCol next : around) {
                const std::string* k = keyAt(next);
                if (!k || *k != key || seen[index(next)]) continue;
                seen[index(next)] = true;
                cells.push_back(next);
            }
        }
        return cells;
    }

    // How many bubbles would no longer hang from row 0 with `gone` taken away: those hanging by
    // none now, and those that hung only through `gone`. Only the neighbours of `gone` can have
    // lost their hold; each one's part of the board is searched up towards row 0, and wholly
    // only when it no longer reaches it.
    int fallingWithout(const std::vector<RowCol>& gone) const {
        ++search_;
        const unsigned goneMark = search_;
        int falling = unheld_;
        for (RowCol cell : gone) {
            if (mark_[index(cell)] == goneMark) continue;
            mark_[index(cell)] = goneMark;
            falling -= keyAt(cell) && !held_[index(cell)];
        }
        std::vector<RowCol> around;
        for (RowCol cell : gone) {
            around.clear();
            game::GetAround(cell.row, cell.col, around);
            for (RowCol next : around) {
                // Gone, or searched already from another neighbour: nothing more to count.
                if (!keyAt(next) || !held_[index(next)] || mark_[index(next)] >= goneMark) continue;
                falling += hangsFromRow0(next, goneMark) ? 0 : found_;
            }
        }
        return falling;
    }

private:
    static int index(RowCol cell) { return cell.row * game::kGridColumns + cell.col; }

    // Every cell with a bubble that hangs from row 0 through others.
    void markHeld() {
        std::vector<RowCol> queue, around;
        for (int col = 0; col < game::columnsInRow(0); ++col) {
            if (keyAt({0, col})) {
                held_[index({0, col})] = true;
                queue.push_back({0, col});
            }
        }
        for (std::size_t i = 0; i < queue.size(); ++i) {
            around.clear();
            game::GetAround(queue[i].row, queue[i].col, around);
            for (RowCol next : around) {
                if (!keyAt(next) || held_[index(next)]) continue;
                held_[index(next)] = true;
                queue.push_back(next);
            }
        }
        for (int i = 0; i < game::kGridCells; ++i) unheld_ += keys_[i] && !held_[i];
    }

    // Whether the bubbles connected to `start` without the cells marked `goneMark` reach row 0,
    // searching the highest cell first; when they do not, found_ is how many they are. The cells
    // searched keep the search's mark.
    bool hangsFromRow0(RowCol start, unsigned goneMark) const {
        const unsigned mark = ++search_;
        mark_[index(start)] = mark;
        stack_.assign(1, start);
        found_ = 0;
        std::vector<RowCol> around;
        while (!stack_.empty()) {
            const RowCol cell = stack_.back();
            stack_.pop_back();
            if (cell.row == 0) return true;
            ++found_;
            around.clear();
            game::GetAround(cell.row, cell.col, around);
            // The lower ones go on the stack first, so the search climbs.
            std::stable_sort(around.begin(), around.end(),
                             [](RowCol a, RowCol b) { return a.row > b.row; });
            for (RowCol next : around) {
                const unsigned seen = mark_[index(next)];
                if (!keyAt(next) || seen == goneMark || seen == mark) continue;
                mark_[index(next)] = mark;
                stack_.push_back(next);
            }
        }
        return false;
    }

    std::array<const std::string*, game::kGridCells> keys_{};
    std::array<bool, game::kGridCells> held_{};
    int unheld_ = 0;
    // The searches of fallingWithout: each marks the cells it went through with its own number.
    mutable std::array<unsigned, game::kGridCells> mark_{};
    mutable unsigned search_ = 0;
    mutable std::vector<RowCol> stack_;
    mutable int found_ = 0;
};

// How good a settling cell is: the tier first, then the value.
struct Worth {
    int tier = -1;  // 2 clears a group, 1 touches the key, 0 reaches some group
    int value = 0;
    bool operator>(const Worth& o) const {
        return tier != o.tier ? tier > o.tier : value > o.value;
    }
};

Worth worthOf(const Board& board, RowCol cell, const std::string& key) {
    Worth worth;
    if (!game::IsValidPos(cell.row, cell.col) || board.keyAt(cell)) return worth;
    const std::vector<RowCol> joined = board.group(cell, key);
    if (joined.size() >= 3) {
        const int removed = static_cast<int>(joined.size()) - 1;
        return {2, removed + board.fallingWithout(joined)};
    }
    if (joined.size() == 2) return {1, 1};
    worth.tier = 0;
    std::vector<RowCol> around;
    game::GetAround(cell.row, cell.col, around);
    for (RowCol next : around) {
        if (const std::string* k = board.keyAt(next)) {
            worth.value = std::max(worth.value, static_cast<int>(board.group(next, *k).size()));
        }
    }
    return worth;
}

// Folds x back between the two lines where the shot's centre turns.
float turnAtWalls(float x, float left, float right) {
    const float span = right - left;
    float t = std::fmod(x - left, 2 * span);
    if (t < 0) t += 2 * span;
    return left + (t <= span ? t : 2 * span - t);
}

// Where the shot along `direction` settles, or (-1, -1) when the path reaches nothing.
RowCol traceShot(const game::MapLayer& map, const game::FreePointIndex& freePoints,
                 engine::Vec2 from, engine::Vec2 direction) {
    const float right = map.playFieldWidth() - kShotRadius;
    const float ceiling = map.getPosByRowAndCol(0, 0).y + kCeilingFromRow0;
    for (float along = 0; along <= kTraceLength; along += kTraceStep) {
        const engine::Vec2 raw = from + direction * along;
        // Folding at the walls leaves the height alone: below the bubbles, nothing to ask.
        if (raw.y < ceiling && freePoints.freeAtHeight(static_cast<int>(raw.y))) continue;
        const engine::Vec2 at(turnAtWalls(raw.x, kShotRadius, right), raw.y);
        const bool blocked = !freePoints.isFree(static_cast<int>(at.x), static_cast<int>(at.y));
        if (!blocked && at.y < ceiling) continue;
        const engine::Vec2 lag = from + direction * std::max(0.0f, along - kContactLag);
        const engine::Vec2 node(turnAtWalls(lag.x, kShotRadius, right), lag.y);
        return map.GetRowColByPos(static_cast<int>(node.x), static_cast<int>(node.y));
    }
    return game::kNotInGrid;
}

// Every angle of the sweep, straight up first, then ever flatter to either side, with the cell
// it reaches and what that cell is worth.
struct SweptAim {
    BotAim aim;
    Worth worth;
};

std::vector<SweptAim> sweep(const game::MapLayer& map) {
    std::vector<SweptAim> aims;
    const game::Bubble* ready = map.getShootingBubble();
    if (!ready) return aims;
    const engine::Vec2 from = map.getReadyPos(game::ReadySlot::Firing);
    const std::string& key = ready->data().key;
    const Board board(map.grid());
    game::FreePointIndex freePoints;
    freePoints.gather(map.grid(), map, game::MapGrid::fieldHeight());

    // Many angles reach the same cell: each cell's worth is reckoned once.
    std::unordered_map<int, Worth> worthByCell;
    const int steps = static_cast<int>((90 - kLowestAngle) / kAngleStep);
    for (int step = 0; step <= 2 * steps; ++step) {
        const int side = (step & 1) ? 1 : -1;
        const int stepsOut = (step + 1) / 2;  // 0, 1, 1, 2, 2, ...
        const double degrees = 90 + side * stepsOut * kAngleStep;
        const double radians = degrees * kPi / 180;
        const engine::Vec2 direction(static_cast<float>(engine::portableCos(radians)),
                                     static_cast<float>(engine::portableSin(radians)));
        const RowCol cell = traceShot(map, freePoints, from, direction);
        const auto [entry, isNew] =
            worthByCell.try_emplace(cell.row * game::kGridColumns + cell.col);
        if (isNew) entry->second = worthOf(board, cell, key);
        aims.push_back({{from + direction * kTouchDistance, cell}, entry->second});
    }
    return aims;
}

}  // namespace

BotAim ChooseBotAim(const game::MapLayer& map) {
    BotAim best{map.getReadyPos(game::ReadySlot::Firing) + engine::Vec2(0, kTouchDistance),
                game::kNotInGrid};
    Worth bestWorth;
    for (const SweptAim& swept : sweep(map)) {
        if (swept.worth > bestWorth) {
            bestWorth = swept.worth;
            best = swept.aim;
        }
    }
    return best;
}

std::vector<BotAim> CandidateBotAims(const game::MapLayer& map, std::size_t most) {
    std::vector<SweptAim> distinct;
    for (const SweptAim& swept : sweep(map)) {
        if (swept.worth.tier < 0) continue;
        bool seen = false;
        for (const SweptAim& kept : distinct) seen |= kept.aim.cell == swept.aim.cell;
        if (!seen) distinct.push_back(swept);
    }
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](const SweptAim& a, const SweptAim& b) { return a.worth > b.worth; });
    std::vector<BotAim> aims;
    for (std::size_t i = 0; i < distinct.size() && i < most; ++i) aims.push_back(distinct[i].aim);
    return aims;
}

}  // namespace bubblesim
