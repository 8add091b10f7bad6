/*
 * Sets up a running level and passes the frame, touches and back key on to it. `init` creates the
 * physics world first, then the background, then either a HUD from the registered factory or a
 * bare map layer, and hands the world to whichever it builds. From then on `relayTarget` names the
 * one layer that receives everything. `mapLayer_` also settles ownership: the destructor deletes
 * the world only when no map layer was found.
 */
#include "game/core/gameshooter_scene.h"

#include <string>

#include "engine/director/director.h"
#include "engine/scene/picture_node.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/physics_world.h"
#include "game/core/world_tags.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "sdk/umeng/mob_click_cpp.h"

namespace game {

namespace {

// A static inside the function is built on first use, so a factory can be registered however early
// the call comes.
GameshooterScene::HudFactory& hudFactory() {
    static GameshooterScene::HudFactory factory;
    return factory;
}

constexpr float kFieldWidth = 720;
constexpr uint8_t kMarginOpacity = 60;

}  // namespace

void GameshooterScene::setHudFactory(HudFactory factory) {
    hudFactory() = std::move(factory);
}

// If the layer fails to initialise, the caller still gets a scene, just an empty one.
engine::Scene* GameshooterScene::scene() {
    umeng::MobClickCpp::startLevel(std::to_string(UserData::sharedUserData()->curLevel).c_str());
    engine::Scene* scene = engine::Scene::create();
    if (GameshooterScene* layer = create()) scene->addChild(layer);
    return scene;
}

GameshooterScene* GameshooterScene::create() {
    GameshooterScene* layer = engine::make<GameshooterScene>();
    return layer->init() ? layer : nullptr;
}

GameshooterScene::GameshooterScene() {
    // Done in the constructor so that the flag is already reset when `init` builds the HUD and map
    // layer.
    UserData::sharedUserData()->setIsYingdaoEnd(false);
}

GameshooterScene::~GameshooterScene() {
    // A map layer deletes the world it was given; without one, nobody else will.
    if (!mapLayer_) delete world_;
}

bool GameshooterScene::init() {
    level_ = UserData::sharedUserData()->curLevel;
    OpJni::onEvent("into_level", "level_id", level_);
    // Must come before the HUD or map layer is made, as both are given `world_`.
    initWord();

    const engine::Size visible = engine::Director::shared().visibleSize();
    engine::PictureNode* background = engine::PictureNode::create(kBackground);
    background->setPosition(visible.width / 2, visible.height / 2);
    const engine::Size size = background->contentSize();
    // A picture without a size would divide by zero below. Each axis is scaled on its own, so the
    // background fills the view even if its proportions change.
    if (size.width > 0 && size.height > 0) {
        background->setScaleX(visible.width / size.width);
        background->setScaleY(visible.height / size.height);
    }
    if (GlobalData::sharedGlobalData()->wideScreen) {
        // On a view 1080 wide each strip is (1080 - 720) / 2 = 180, the right one starting at 900.
        // Order 1 keeps them above the background and the game, both at 0.
        const float margin = (visible.width - kFieldWidth) / 2;
        const engine::Color4 shade{0, 0, 0, kMarginOpacity};
        engine::ColorLayer* left = engine::ColorLayer::create(shade, {margin, visible.height});
        engine::ColorLayer* right = engine::ColorLayer::create(shade, {margin, visible.height});
        left->setPosition(0, 0);
        right->setPosition(visible.width - margin, 0);
        addChild(left, 1);
        addChild(right, 1);
    }
    addChild(background, 0);

    if (HudFactory& factory = hudFactory()) {
        hud_ = factory(level_, this, world_);
        // Returning false makes `create` give null, so no scene layer runs without something to
        // relay to.
        if (!hud_ || !hud_->hudLayer()) return false;
        addChild(hud_->hudLayer(), 0);
        // The HUD's first child is its map layer.
        for (engine::Node* child : hud_->hudLayer()->children()) {
            // The assignment is intended: the cast gives null for other children, and the loop
            // stops at the first map layer.
            if ((mapLayer_ = dynamic_cast<MapLayer*>(child))) break;
        }
    } else {
        mapLayer_ = MapLayer::create(level_, this, world_);
        if (!mapLayer_) return false;
        addChild(mapLayer_, 0);
    }

    scheduleUpdate();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTag(kTagGameScene);
    return true;
}

void GameshooterScene::initWord() {
    world_ = CreateLevelWorld();
    setupDebugDraw();
}

// With a HUD the map layer is not called directly, because the HUD passes the frame and touches
// on; relaying to both would run the map layer twice a frame.
engine::Layer* GameshooterScene::relayTarget() const {
    if (hud_) return hud_->hudLayer();
    return mapLayer_;
}

void GameshooterScene::update(float dt) {
    if (engine::Layer* target = relayTarget()) target->update(dt);
    SoundControl::sharedSoundControl()->upPlayEffect();
}

bool GameshooterScene::onTouchBegan(const engine::Touch& touch) {
    engine::Layer* target = relayTarget();
    // The target's answer decides whether the touch is claimed; without a target it is left
    // unclaimed.
    return target && target->onTouchBegan(touch);
}

void GameshooterScene::onTouchMoved(const engine::Touch& touch) {
    if (engine::Layer* target = relayTarget()) target->onTouchMoved(touch);
}

void GameshooterScene::onTouchEnded(const engine::Touch& touch) {
    if (engine::Layer* target = relayTarget()) target->onTouchEnded(touch);
}

void GameshooterScene::onTouchCancelled(const engine::Touch& touch) {
    if (engine::Layer* target = relayTarget()) target->onTouchCancelled(touch);
}

void GameshooterScene::onBackKey() {
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    // Leaving the level is up to the HUD; with a bare map layer the key only makes its sound.
    if (hud_) hud_->keyBackClicked();
}

}  // namespace game
