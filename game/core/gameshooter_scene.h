#pragma once
// The layer that fills the scene of a level (tag 41). It creates the physics world, draws the
// game background (and darkens the margins beside the 720-point field on wide screens), creates
// the HUD layer, which creates the map layer, and relays every frame, touch and back key down.
//
// The HUD comes from the factory given to `setHudFactory` (the HUD layer registers its own
// `create`). Without one the scene runs the map layer on its own: it adds
// `MapLayer::create(level, this, world)` itself and relays the frame and touches to it directly,
// so a level can be played and tested without the HUD.

#include <box2d/box2d.h>

#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace game {

class GameHud;
class MapLayer;

class GameshooterScene : public engine::Layer {
public:
    using HudFactory = std::function<GameHud*(int level, GameshooterScene* scene, b2World* world)>;
    static void setHudFactory(HudFactory factory);

    static constexpr const char* kBackground = "UI/UI/bg/bg_game.jpg";

    // Reports the level start to analytics and returns a new scene holding a new game scene.
    static engine::Scene* scene();
    // Null when initialisation fails.
    static GameshooterScene* create();
    GameshooterScene();
    ~GameshooterScene() override;
    virtual bool init();

    void initWord();
    // The debug drawer is left out: nothing ever draws the world's debug data.
    void setupDebugDraw() {}

    GameHud* hudLayer() const { return hud_; }
    // The map layer: the HUD's first child, or the scene's own without a HUD.
    MapLayer* mapLayer() const { return mapLayer_; }
    b2World* world() const { return world_; }
    int level() const { return level_; }

    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    void onBackKey() override;

private:
    // Touch handlers of what the scene relays to: the HUD layer or, without one, the map layer.
    engine::Layer* relayTarget() const;

    GameHud* hud_ = nullptr;
    MapLayer* mapLayer_ = nullptr;
    // Owned by the map layer once it exists; the scene deletes it only if none took it.
    b2World* world_ = nullptr;
    int level_ = 1;
};

}  // namespace game
