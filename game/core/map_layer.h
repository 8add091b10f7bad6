#pragma once
// The layer a level is played on. It owns the grid, the permanent bodies of the world (two
// anchor boxes, the ceiling, later the walls), the launcher (`Launcher`, with its two ready
// bubbles), and the children that run the level: the scrolling (`MoveLayer`), the rules
// (`ShotRules`), the aim guide (`LineContainer`) and, once the opening scroll is over, the bottom
// collector.
//
// The HUD creates it, hands itself in with `setHud`, runs its `update` at the start of every
// frame and passes it the touches. Without a HUD the launcher does not count shots and never
// reports the last one. The map layer deletes the contact listener and the world when it goes.
//
// Seam for what is built elsewhere: the rules come from `setRulesFactory`, which may be left
// empty (no rules: shots are never fixed).

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/picture_node.h"
#include "game/core/grid.h"
#include "game/core/launcher.h"
#include "game/core/line_container.h"
#include "game/core/map_grid.h"
#include "game/data/bubble_data.h"

namespace game {

class Bubble;
class Collector;
class ContactListener;
class GameHud;
class GameshooterScene;
class MoveLayer;
class ShotRules;

class MapLayer : public engine::Layer, public AimGuideHost {
public:
    // The rules are created after the scrolling and add themselves as a child of the map layer.
    using RulesFactory = std::function<ShotRules*(MapLayer* map)>;
    static void setRulesFactory(RulesFactory factory);

    static constexpr const char* kLauncherPicture = "UI/GameUI/transmit1.png";
    static constexpr const char* kCeilingPicture = "top.png";
    static constexpr float kLauncherY = 300;

    // Null when `world` is null.
    static MapLayer* create(int level, GameshooterScene* scene, b2World* world);
    ~MapLayer() override;
    virtual bool init(int level, GameshooterScene* scene, b2World* world);

    void setHud(GameHud* hud) { hud_ = hud; }
    GameHud* hud() const { return hud_; }
    ShotRules* rules() const { return rules_; }
    GameshooterScene* gameScene() const { return gameScene_; }
    b2World* world() const { return world_; }
    ContactListener* contactListener() const { return contactListener_; }
    MoveLayer* moveLayer() const { return moveLayer_; }
    LineContainer* lineContainer() const { return lineContainer_; }
    // The bottom collector (the `DownLayer` child), none until the opening scroll has ended.
    Collector* collector() const { return collector_; }
    engine::Node* bubbleLayer() const { return bubbleLayer_; }
    engine::PictureNode* shooter() const { return shooter_; }

    // The world's permanent bodies.
    void initBox2d();
    void setBroundBox();
    void initDownLayer();
    b2Body* gridAnchorBody() const { return gridAnchorBody_; }
    b2Body* readyAnchorBody() const { return readyAnchorBody_; }
    b2Body* ceilingBody() const { return ceilingBody_; }
    b2Body* boundsBody() const { return boundsBody_; }
    // The play field's width, 720 on every screen (game/core/play_field.h).
    float playFieldWidth() const;
    // How far the layer is shifted right to centre the field (0 unless the screen is wider).
    float fieldShift() const;
    // A touch in field points taken to 1/256 point: finer than any screen's pixel, and coarse
    // enough that a point moved beside a wide frame's margin and back comes back unchanged, so the
    // same touches aim the same on every frame.
    static engine::Vec2 snapToTouchGrid(engine::Vec2 fieldPoint);

    // The frame step: the world steps once, nodes follow their bodies, the shot is held at
    // 50 m/s, then the scrolling, the rules, the aim guide and the launcher run.
    void update(float dt) override;

    // Launcher.
    Launcher& launcher() { return launcher_; }
    void initReadyBubble() { launcher_.initReadyBubble(); }
    void createReadyBubble() { launcher_.createReadyBubble(); }
    void upReadyBubble(float dt) { launcher_.upReadyBubble(dt); }
    void exchangeReadyBubble() { launcher_.exchangeReadyBubble(); }
    void upExchangeReadyBubble(float dt) { launcher_.upExchangeReadyBubble(dt); }
    void movecallBack(engine::Node* node) { launcher_.movecallBack(node); }
    void moveEndcallBack(engine::Node* node) { launcher_.moveEndcallBack(node); }
    std::vector<std::string> nextBubbleCandidates() const {
        return launcher_.nextBubbleCandidates();
    }
    bool chooseNextBubble(BUBBLE_DATA& out) const { return launcher_.chooseNextBubble(out); }

    Bubble* getShootingBubble() const { return launcher_.getShootingBubble(); }
    void setShootingBubble(Bubble* bubble) { launcher_.setShootingBubble(bubble); }
    Bubble* getReadyBubble() const { return launcher_.getReadyBubble(); }
    Bubble* getNextBubble() const { return launcher_.getNextBubble(); }

    // Shows or hides the colour-blind marks of every bubble on the layer (the grid's, falling,
    // flying and in the launcher) and of the aim guide's dots, when the player switches the mode.
    void showColorSymbols(bool shown);

    // Touches, in scene points; the map layer shifts them back into its own space.
    bool onTouchBegan(const engine::Touch& touch) override { return launcher_.onTouchBegan(touch); }
    void onTouchMoved(const engine::Touch& touch) override { launcher_.onTouchMoved(touch); }
    void onTouchEnded(const engine::Touch& touch) override { launcher_.onTouchEnded(touch); }
    // A touch in the field's points, snapped to the touch grid.
    engine::Vec2 toField(const engine::Touch& touch) const;

    // Grid.
    MapGrid& grid() { return grid_; }
    const MapGrid& grid() const { return grid_; }
    float offsetY() const { return grid_.offsetY(); }
    void setOffsetY(float offsetY) { grid_.setOffsetY(offsetY); }
    engine::Vec2 getPosByRowAndCol(int row, int col) const;
    RowCol GetRowColByPos(int x, int y) const;
    bool GetRowColIsNullByPos(int x, int y) const;
    // Stores the bubble in its cell, sets its row and column and appends it to the list.
    bool placeInGrid(Bubble* bubble, RowCol cell);
    // Empties its cell and erases it from the list.
    void takeOutOfGrid(Bubble* bubble);

    // The cell the contact listener chose for the last shot, kept as two floats.
    RowCol getTargetCell() const;
    void setTargetCell(RowCol cell);

    bool getMapReady() const { return mapReady_; }
    void setMapReady(bool ready) { mapReady_ = ready; }
    bool getIsCompleted() const { return isCompleted_; }
    void setIsCompleted(bool completed) { isCompleted_ = completed; }
    bool getBubbleMoving() const { return bubbleMoving_; }
    bool getLauncherBusy() const { return launcher_.getLauncherBusy(); }
    bool getExchanging() const { return launcher_.getExchanging(); }
    bool getRefillPending() const { return launcher_.getRefillPending(); }

    // AimGuideHost.
    engine::Node* guideDotParent() override { return this; }
    engine::Vec2 getReadyPos(ReadySlot slot) const override;
    float guideTopLimit() const override;
    bool isFireballReady() const override;
    const MapGrid& mapGrid() const override { return grid_; }
    ObstacleView describeObstacle(const Bubble* bubble) const override;

    // The HUD's top panel height, 0 without a HUD.
    float upPanelHeight() const;

private:
    void stepNodes(bool& anyMoving, Bubble*& fireball, Bubble*& flying);
    void holdShotSpeed(Bubble* flying);
    void detachBubblesFromWorld();

    GameshooterScene* gameScene_ = nullptr;
    b2World* world_ = nullptr;
    GameHud* hud_ = nullptr;
    ShotRules* rules_ = nullptr;
    ContactListener* contactListener_ = nullptr;
    b2DestructionListener* destructionListener_ = nullptr;

    MapGrid grid_;
    engine::Node* bubbleLayer_ = nullptr;
    MoveLayer* moveLayer_ = nullptr;
    LineContainer* lineContainer_ = nullptr;
    Collector* collector_ = nullptr;
    engine::PictureNode* shooter_ = nullptr;

    b2Body* gridAnchorBody_ = nullptr;
    b2Body* readyAnchorBody_ = nullptr;
    b2Body* ceilingBody_ = nullptr;
    b2Body* boundsBody_ = nullptr;

    Launcher launcher_{*this};

    float targetRow_ = -1;
    float targetCol_ = -1;
    bool mapReady_ = false;
    bool isCompleted_ = false;
    bool bubbleMoving_ = false;
};

}  // namespace game
