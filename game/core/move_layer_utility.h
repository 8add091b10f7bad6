#pragma once
// The scrolling's helper: finds the lowest hanging bubble and moves the grid anchor body one
// step per frame while a scroll is under way.

#include <box2d/box2d.h>

#include <array>
#include <bitset>
#include <vector>

#include "engine/scene/node.h"
#include "game/core/grid.h"

namespace game {

class Bubble;
class MapLayer;
class MoveLayer;

class MoveLayerUtility : public engine::Node, private engine::NodeWatcher {
public:
    static constexpr float kNoBubble = 9999;

    static MoveLayerUtility* create(MapLayer* map, MoveLayer* moveLayer);
    ~MoveLayerUtility() override;
    virtual bool Init(MapLayer* map, MoveLayer* moveLayer);

    // The height, in map-layer points, of the lowest hanging bubble (a bubble spreading over its
    // neighbour cells counts with those cells); 9999 with none. Ties keep the first found in
    // row-major order. Also sets `lowestRow`.
    float getLowestY();

    void moveUp();
    void moveDown();
    void stopMove();
    void up_update(float dt);
    void down_update(float dt);

    bool movingUp() const { return movingUp_; }
    bool movingDown() const { return movingDown_; }
    int lowestRow() const { return lowestRow_; }

private:
    void moveAnchorBy(float metres);

    // The search runs over the rows in order, and each row can only lower what it found above.
    // A bubble whose height is below everything the rows above it could find wins there
    // whatever came before, so the search may start at its row. What the rows could find is
    // kept per row, without the offset, and seen again only for rows whose bubbles moved or
    // changed: the armatures of the grid's bubbles are watched.
    void nodeMoved(engine::Node& node) override;
    void nodeGone(engine::Node& node) override;
    // Watches the armatures of the cells as they are now: those the grid says changed, in row
    // order as a walk over every cell would meet them, or every cell the first time and after
    // the grid was cleared.
    void watchCells();
    void watchCell(int row, int col);
    void refreshRowLowest(int row);
    int firstRowToSearch(float offsetY);

    std::array<const Bubble*, kGridCells> occupants_{};
    std::array<engine::Node*, kGridCells> watched_{};
    // Per row, the lowest height, less the offset, that the search can find in it.
    std::array<float, kGridRows> rowLowest_{};
    std::bitset<kGridRows> rowStale_;
    unsigned long cellChangesSeen_ = 0;
    bool seenEveryCell_ = false;

    MapLayer* mapLayer_ = nullptr;
    MoveLayer* moveLayer_ = nullptr;
    b2World* world_ = nullptr;
    b2Body* gridAnchorBody_ = nullptr;
    b2Body* readyAnchorBody_ = nullptr;
    bool movingUp_ = false;
    bool movingDown_ = false;
    int lowestRow_ = 0;
    std::vector<RowCol> around_;  // scratch for the neighbour cells
};

}  // namespace game
