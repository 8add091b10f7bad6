#pragma once
// The scrolling of a tall map. It builds the level's grid, then keeps the lowest hanging bubble
// in a band a little above the middle of the screen: the opening scroll lifts a tall map until
// its lowest bubbles reach the band (bodies are taken away meanwhile; at the end the walls and
// the collector appear, the rows in range take their bodies back a row's worth a frame, and
// half a second later the launcher appears); during play the map comes down when the lowest
// bubbles are cleared and goes up when they sink below the band.
// Scrolling moves the grid anchor body, which the grid bubbles follow through their joints.
// Only the lowest twelve rows of bubbles, and everything below them, keep bodies.
//
// The map layer runs `update` every frame; the scrolling never schedules itself.

#include <box2d/box2d.h>

#include <deque>
#include <limits>
#include <vector>

#include "engine/scene/node.h"
#include "game/core/grid.h"

namespace game {

class BubbleDown;
class MapLayer;
class MoveLayerUtility;

class MoveLayer : public engine::Node {
public:
    static constexpr float kStartStep = 0.1f;     // metres per frame
    static constexpr float kOpeningFactor = 3;    // the opening scroll runs three times faster
    static constexpr float kTouchSpeedUp = 5.5f;  // each touch during the opening
    static constexpr int kBodyRows = 12;          // rows above the lowest that keep bodies
    static constexpr float kLaunchDelay = 0.5f;
    // Bubbles given their bodies back per frame after the opening: a row's worth, so no frame
    // makes the whole band's bodies and joints and meets all their contacts at once.
    static constexpr std::size_t kOpeningBodiesPerFrame = kGridColumns;

    // Null when `map` is null.
    static MoveLayer* create(MapLayer* map);
    virtual bool Init(MapLayer* map);

    void update(float dt) override;
    void upBackground();
    void initBackgroundPos();
    void initEnd();
    float getLowestY();
    void showVisibleBubble();
    // The end of the opening: the rows in range show and wait for their bodies, the others hide.
    void showBody();

    // The lowest bubble is below the band, scrolling up.
    void moveUp();
    void moveDown();
    void initMoveUp();
    void stopMove();

    bool getIsMoving() const { return isMoving_; }
    void setIsMoving(bool moving) { isMoving_ = moving; }
    bool getOpeningDone() const { return openingDone_; }
    // The opening scroll is under way (touches speed it up).
    bool isOpeningScroll() const { return !openingDone_ && isMoving_; }
    float getStep() const { return step_; }
    void setStep(float step) { step_ = step; }
    int upperLimit() const { return upperLimit_; }
    int lowerLimit() const { return lowerLimit_; }
    float lowestY() const { return lowestY_; }
    int lowestRow() const { return lowestRow_; }
    bool movingUp() const { return movingUp_; }
    bool movingDown() const { return movingDown_; }
    MoveLayerUtility* utility() const { return utility_; }
    MapLayer* mapLayer() const { return mapLayer_; }
    b2Body* gridAnchorBody() const { return gridAnchorBody_; }

    // offsetY <- the grid anchor's height in points - half the visible height.
    void refreshOffset();

    // While the opening scroll lifts the map, the rows out of sight (with a margin) hide their
    // looks, so a frame poses what is on screen, not the whole map.
    static constexpr float kSightMargin = 3 * kBubbleDiameter;

private:
    void buildGrid();
    bool removalPending() const;
    // Shows the rows coming into sight and hides those leaving it.
    void showRowsInSight();
    void showRow(int row, bool shown);
    // Gives up to `count` of the bubbles waiting since the opening their bodies, in the grid's
    // order; a cell emptied meanwhile is passed over.
    void giveWaitingBodies(std::size_t count);

    struct PlacedDown {
        RowCol cell;
        BubbleDown* down;
    };

    MapLayer* mapLayer_ = nullptr;
    MoveLayerUtility* utility_ = nullptr;
    b2World* world_ = nullptr;
    b2Body* gridAnchorBody_ = nullptr;
    b2Body* readyAnchorBody_ = nullptr;
    bool isMoving_ = false;
    bool movingUp_ = false;
    bool movingDown_ = false;
    bool openingDone_ = false;
    float lowestY_ = 0;
    int lowestRow_ = 0;
    float step_ = kStartStep;
    int upperLimit_ = 0;
    int lowerLimit_ = 0;
    // The bottom objects placed from the level, so the frame does not walk all 2200 cells.
    std::vector<PlacedDown> downs_;
    // What showVisibleBubble last sorted the bubbles by: the first row with bodies, and the
    // grid's placements then.
    int bodiesFromRow_ = std::numeric_limits<int>::min();
    unsigned long placementsSorted_ = 0;
    // The cells shown at the end of the opening whose bubbles have no body yet.
    std::deque<RowCol> waitingForBodies_;
    // The rows shown, inclusive; every row shows until the opening scroll starts.
    int firstRowInSight_ = 0;
    int lastRowInSight_ = kGridRows - 1;
};

}  // namespace game
