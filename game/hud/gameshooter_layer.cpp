/*
 * Builds the HUD around its map layer and drives both each frame. init makes the map layer first,
 * then connects the parts to one another, and only then starts the level end and lays out the
 * widgets. After that, update steps the map layer and redraws, while touches pass straight through
 * to it.
 */
#include "game/hud/gameshooter_layer.h"

#include "engine/base/log.h"
#include "engine/content/picture_cache.h"
#include "engine/events/notification_center.h"
#include "engine/ui/layout_reader.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/world_tags.h"
#include "game/state/global_data.h"

namespace game {

GameshooterLayer* GameshooterLayer::create(int level, GameshooterScene* scene, b2World* world) {
    engine::Log::debug("tttttt.....%d world %p", level, static_cast<void*>(world));
    GameshooterLayer* layer = engine::make<GameshooterLayer>();
    return layer->init(level, scene, world) ? layer : nullptr;
}

void GameshooterLayer::useAsGameHud() {
    GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
        // The layer has several bases, so the cast moves the pointer to its GameHud part; a null
        // from a failed create stays null.
        return static_cast<GameHud*>(create(level, scene, world));
    });
}

GameshooterLayer::GameshooterLayer() {
    // The flag lives in the shared game state, so a value left by an earlier level would otherwise
    // carry over.
    GlobalData::sharedGlobalData()->setfreeFuhuo(false);
}

GameshooterLayer::~GameshooterLayer() = default;

bool GameshooterLayer::init(int level, GameshooterScene* gameScene, b2World* physicsWorld) {
    scene = gameScene;
    world = physicsWorld;
    map_layer = MapLayer::create(level, gameScene, physicsWorld);
    if (!map_layer) {
        engine::Log::write("hud: no map layer for level %d", level);
        return false;
    }
    addChild(map_layer);
    map_layer->setHud(this);
    setTag(kTagHud);

    // The parts keep pointers to each other, all members of this layer.
    effects.attach(this, gameScene);
    levelEnd.attach(this);
    buttons.attach(this, &skills, &levelEnd);
    revival.attach(this, &shots, &levelEnd);
    messages.attach(this, &goals, &levelEnd);
    levelEnd.start();
    initUi();
    refreshShow();
    HudGuide::readAhead();
    return true;
}

void GameshooterLayer::update(float dt) {
    map_layer->update(dt);
    // The move layer may not exist yet, and all_inited keeps the tutorial from being shown again
    // on later frames.
    if (!all_inited && map_layer->moveLayer() && map_layer->moveLayer()->getOpeningDone()) {
        allInited();
        all_inited = true;
    }
    // Comes after the map layer's step so that the redraw shows this frame's counts.
    refreshShow();
}

// Touches and the stage.

bool GameshooterLayer::onTouchBegan(const engine::Touch& touch) {
    return map_layer->onTouchBegan(touch);
}

void GameshooterLayer::onTouchMoved(const engine::Touch& touch) {
    map_layer->onTouchMoved(touch);
}

void GameshooterLayer::onTouchEnded(const engine::Touch& touch) {
    map_layer->onTouchEnded(touch);
}

void GameshooterLayer::onTouchCancelled(const engine::Touch& touch) {
    map_layer->onTouchCancelled(touch);
}

void GameshooterLayer::onExit() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    engine::LayoutReader::shared().purgeCache();
    engine::PictureCache::shared().removeAll();
    engine::PictureCache::shared().removeUnused();
    engine::Layer::onExit();
}

}  // namespace game
