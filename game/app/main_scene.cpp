/*
 * Loads behind a picture, then swaps screens as they ask for it. init shows the loading picture
 * and starts two timers: loadJson does the work once and sets loaded_, and the poll in
 * loadFinishedCall sees that flag, stops the timers and opens the first screen. From then on
 * screens and dialogs send tags to removeThisNode, while onBackKey works out from the screen
 * pointers what to close. Those raw pointers are the shared state: one must be set to null when
 * its screen goes, or the back key would act on a screen that is no longer there.
 */
#include "game/app/main_scene.h"

#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "game/app/app_entry.h"
#include "game/app/level_shooter_layer.h"
#include "game/app/screen_pictures.h"
#include "game/app/setting_game.h"
#include "game/app/welcome.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/shop/free_coins_layer.h"
#include "game/shop/shop_game.h"
#include "game/shop/video_load_fail_layer.h"
#include "game/shop/video_load_layer.h"

namespace game {

namespace {

constexpr float kPollInterval = 0.1f;
constexpr float kLoadDelay = 0.2f;  // lets the loading screen be drawn before the work starts
constexpr int kZSettings = 21;
constexpr int kZShop = 23;

}  // namespace

engine::Scene* MainScene::scene(int screenIndex) {
    engine::Scene* scene = engine::Scene::create();
    if (MainScene* layer = create(screenIndex)) scene->addChild(layer, 0);
    return scene;
}

MainScene* MainScene::create(int screenIndex) {
    MainScene* layer = engine::make<MainScene>(screenIndex);
    return layer->init() ? layer : nullptr;
}

MainScene::MainScene(int screenIndex) : screenIndex_(screenIndex) {}

bool MainScene::init() {
    addLoadingScreen();
    // The poll starts before the load is due; a call that comes before the load at 0.2 s finds
    // loaded_ false and returns.
    schedule(
        "loadFinishedCall", [this](float dt) { loadFinishedCall(dt); }, kPollInterval);
    setKeypadEnabled(true);
    setTag(screen_tag::kMainScene);
    scheduleOnce(
        "loadJson", [this](float dt) { loadJson(dt); }, kLoadDelay);
    return true;
}

void MainScene::addLoadingScreen() {
    // The level's loading screen's look: only the background stretches over a wide screen.
    addChild(CreateLoadingPicture(), 0, screen_tag::kLoadingScreen);
}

void MainScene::loadJson(float) {
    doLoadJson();
}

void MainScene::doLoadJson() {
    RegisterAnimations();
    SoundControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    loaded_ = true;
}

void MainScene::loadFinishedCall(float) {
    if (!loaded_) return;
    // Without this the next poll, 0.1 s later, would find loaded_ still true and add the first
    // screen a second time.
    unscheduleAll();
    if (engine::Node* loading = childByTag(screen_tag::kLoadingScreen)) {
        loading->removeFromParent(true);
    }
    initCurrentUi(screenIndex_);
}

// An index other than 0 or 1 opens nothing and leaves the layer without a screen.
void MainScene::initCurrentUi(int screenIndex) {
    if (screenIndex == 0) showTitleScreen();
    if (screenIndex == 1) showLevelMap();
}

void MainScene::showTitleScreen() {
    Welcome* title = Welcome::create();
    // On failure the pointer keeps its old value and no screen is added.
    if (!title) return;
    title->setDelegate(this);
    titleScreen_ = title;
    addChild(title);
}

void MainScene::showLevelMap() {
    LevelShooterLayer* map = LevelShooterLayer::create();
    if (!map) return;
    map->setDelegate(this);
    levelMap_ = map;
    addChild(map);
}

// The removal may free the node, so callers must not use it afterwards.
void MainScene::removeNode(engine::Node* node) {
    if (node) node->removeFromParent(true);
}

// A closing case takes down the node it is given and forgets the matching pointer. The cases that
// open a dialog ignore the node and remember the new dialog only once it has been created, so a
// failed creation leaves the state as it was. Tags without a case do nothing.
void MainScene::removeThisNode(int tag, engine::Node* node) {
    switch (tag) {
        case ui_tag::kPlay:
            // The title screen is forgotten before the map comes up; onBackKey tests titleScreen_
            // ahead of the map and would otherwise never reach it.
            OpJni::hiddenIcon();
            titleScreen_ = nullptr;
            removeNode(node);
            showLevelMap();
            break;
        case ui_tag::kSettings:
            if (SettingGame* settings = SettingGame::create()) {
                settings->setDelegate(this);
                settingsDialog_ = settings;
                addChild(settings, kZSettings);
            }
            break;
        case ui_tag::kSettingsClosed:
            settingsDialog_ = nullptr;
            removeNode(node);
            break;
        case ui_tag::kMapBack:
            removeNode(node);
            levelMap_ = nullptr;
            showTitleScreen();
            break;
        case ui_tag::kMapCoins:
            if (ShopGame* shop = ShopGame::create()) {
                shop->setDelegate(this);
                shopDialog_ = shop;
                addChild(shop, kZShop);
            }
            break;
        case ui_tag::kShopClosed:
            shopDialog_ = nullptr;
            removeNode(node);
            break;
        case ui_tag::kMapFreeCoins:
            if (FreeCoinsLayer* dialog = FreeCoinsLayer::create()) {
                dialog->setDelegate(this);
                freeCoinsDialog_ = dialog;
                addChild(dialog, FreeCoinsLayer::kLayoutZOrder);
            }
            break;
        case ui_tag::kFreeCoinsClosed:
            freeCoinsDialog_ = nullptr;
            removeNode(node);
            break;
        case ui_tag::kVideoButton:
            // No member remembers this overlay, so onBackKey has no branch for it.
            if (VideoLoadLayer* overlay = VideoLoadLayer::create()) {
                overlay->setDelegate(this);
                addChild(overlay, VideoLoadLayer::kLayoutZOrder);
            }
            break;
        case ui_tag::kVideoFailClosed:
            videoFailDialog_ = nullptr;
            removeNode(node);
            break;
        case ui_tag::kVideoRequest:
            OpJni::callVideoPlay();
            break;
        case ui_tag::kIcon:
            OpJni::iconClick();
            break;
        default:
            break;
    }
}

void MainScene::addVideoLoadFailLayer() {
    if (VideoLoadFailLayer* dialog = VideoLoadFailLayer::create()) {
        dialog->setDelegate(this);
        videoFailDialog_ = dialog;
        addChild(dialog, VideoLoadFailLayer::kLayoutZOrder);
    }
}

// The first branch that applies returns, so one press undoes one step. With the settings open over
// the title screen, the first press closes the settings and only the second reaches the title
// branch. The order of the tests is therefore the order in which things are closed.
void MainScene::onBackKey() {
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    if (settingsDialog_) {
        // Closes at once: this is the function the close button reaches only after the dialog's
        // exit animation. It hands the dialog back to removeThisNode through the delegate set when
        // it was opened.
        settingsDialog_->setOverCallBack();
        settingsDialog_ = nullptr;
        return;
    }
    if (titleScreen_) {
        // On the title screen the key goes to the host, but with the free coins dialog open the
        // press has no effect beyond the sound.
        if (!freeCoinsDialog_) OpJni::callOnBackPressed();
        return;
    }
    if (shopDialog_) {
        shopDialog_->removeFromParent(false);
        shopDialog_ = nullptr;
        return;
    }
    // The gift box is looked up by tag on the running scene because no member of this layer points
    // to it.
    engine::Scene* running = engine::Director::shared().runningScene();
    if (engine::Node* gift = running ? running->childByTag(screen_tag::kGiftBox) : nullptr) {
        gift->removeFromParent(true);
        return;
    }
    // An open free coins dialog keeps the map in place.
    if (levelMap_ && !freeCoinsDialog_) {
        levelMap_->removeFromParent(true);
        levelMap_ = nullptr;
        if (!titleScreen_) {
            // Clears what else is still on the layer before the title screen is added; in the
            // other order the new title screen would be removed too.
            removeAllChildren(true);
            showTitleScreen();
        }
    }
}

void MainScene::onExit() {
    // Empties the layout and picture caches on the way out, so a later screen has to load what it
    // needs again.
    engine::LayoutReader::shared().purgeCache();
    engine::PictureCache::shared().removeAll();
    engine::PictureCache::shared().removeUnused();
    engine::Layer::onExit();
}

}  // namespace game
