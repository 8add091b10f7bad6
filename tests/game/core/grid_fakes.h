#pragma once
// Stand-ins for hanging bubbles. The grid and the free-point test never look inside a bubble,
// so distinct addresses serve as bubbles, and a table answers what the test asks of each.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/core/free_point_index.h"
#include "tests/game/core/grid_print.h"

namespace game {

class FakeBubbles : public ObstacleSource {
public:
    explicit FakeBubbles(std::size_t count = 2200) : storage_(count) {}

    Bubble* bubble(std::size_t i) { return reinterpret_cast<Bubble*>(&storage_.at(i)); }

    void describe(Bubble* bubble, ObstacleView view) { views_[bubble] = view; }

    ObstacleView describeObstacle(const Bubble* bubble) const override {
        auto found = views_.find(bubble);
        return found == views_.end() ? ObstacleView{} : found->second;
    }

private:
    std::vector<std::max_align_t> storage_;
    std::unordered_map<const Bubble*, ObstacleView> views_;
};

inline ObstacleView counted(engine::Vec2 nodePosition, RowCol cell = kNotInGrid,
                            bool spreads = false) {
    ObstacleView view;
    view.counted = true;
    view.spreads = spreads;
    view.nodePosition = nodePosition;
    view.cell = cell;
    return view;
}

}  // namespace game
