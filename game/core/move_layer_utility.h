#pragma once
// The scrolling's helper: finds the lowest hanging bubble and moves the grid anchor body one
// step per frame while a scroll is under way.

#include <box2d/box2d.h>

#include <vector>

#include "engine/scene/node.h"
#include "game/core/grid.h"

namespace game {

class MapLayer;
class MoveLayer;

class MoveLayerUtility : public engine::Node {
public:
    static constexpr float kNoBubble = 9999;

    static MoveLayerUtility* create(MapLayer* map, MoveLayer* moveLayer);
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
