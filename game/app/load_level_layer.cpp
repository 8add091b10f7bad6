/*
 * Counts timer ticks from the moment the layer enters the stage, then hands over to another scene.
 * onEnter builds the picture, sets the count to zero and schedules callVideo, which adds one per
 * call and, past the last tick, removes the layer and has the director replace the scene. The
 * gift-or-game flag is read only at that point, so it can be set at any time before the last tick.
 */
#include "game/app/load_level_layer.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/picture_node.h"
#include "engine/scene/scene.h"
#include "game/app/main_scene.h"
#include "game/app/screen_pictures.h"
#include "game/core/gameshooter_scene.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"
#include "game/state/global_data.h"

namespace game {

namespace {

constexpr const char* kTickTimer = "callVideo";
constexpr int kMapScreen = 1;

}  // namespace

LoadLevelLayer* LoadLevelLayer::create() {
    LoadLevelLayer* layer = engine::make<LoadLevelLayer>();
    return layer->init() ? layer : nullptr;
}

engine::Scene* LoadLevelLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When the layer fails to initialise, the caller still gets a scene, only an empty one.
    if (LoadLevelLayer* layer = create()) scene->addChild(layer);
    return scene;
}

bool LoadLevelLayer::init() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The menu has no parent yet; the RefPtr member holds it until onEnter puts it into the
    // loading picture.
    setMenuButton(menu);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(VisibleCentre());
    return true;
}

void LoadLevelLayer::onBackKey() {
    engine::Log::write("level loading: the back key waits for the level");
}

void LoadLevelLayer::onEnter() {
    engine::Layer::onEnter();
    OpJni::showNativeAdByUp();
    addChild(CreateLoadingPicture(menu_.get()));
    setLoadNum(0);
    schedule(
        kTickTimer, [this](float delay) { callVideo(delay); }, kTickInterval);
}

void LoadLevelLayer::onExit() {
    unscheduleAll();
    engine::Layer::onExit();
}

void LoadLevelLayer::callVideo(float /*delay*/) {
    setLoadNum(getLoadNum() + 1);
    engine::Log::debug("callVideo:%d", getLoadNum());
    // Counts 1 to 19 stop here and the 20th goes on: 20 ticks of 0.1 s.
    if (getLoadNum() <= kLastTick) return;

    unscheduleAll();
    // Leaving the stage unregisters the touch handler too.
    removeFromParent();
    // No member is used from here on, since the removal may have dropped the last reference to
    // this layer.
    GlobalData* global = GlobalData::sharedGlobalData();
    engine::Director::shared().replaceScene(global->getGiftOrGame() ? MainScene::scene(kMapScreen)
                                                                    : GameshooterScene::scene());
    // Cleared after the choice above has read it, so one setting of the flag serves one return to
    // the map.
    global->setGiftOrGame(false);
    OpJni::hiddenNativeAd();
}

}  // namespace game
