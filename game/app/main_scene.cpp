/*
 * Loads behind a loading picture, then switches between the title, the map and the dialogs over
 * them. `init` starts two timers: a delayed one does the loading and sets `loaded_`, while a
 * repeating one polls that flag, removes the picture and opens the first screen. After that,
 * control comes in through `removeThisNode`, which goes by tag, and `onBackKey`, which goes by the
 * screen pointers that are set. Both need a pointer to be cleared when its screen goes, because
 * the pointers keep nothing alive.
 */
#include "game/app/main_scene.h"

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/scene/picture_node.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "game/app/app_entry.h"
#include "game/app/level_shooter_layer.h"
#include "game/app/setting_game.h"
#include "game/app/welcome.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/shop/shop_game.h"

namespace game {

namespace {

constexpr float kPollInterval = 0.1f;
constexpr float kLoadDelay = 0.2f;  // lets the loading screen be drawn before the work starts
constexpr float kSpinnerQuarterTurn = 0.5f;
// The title and the map are added without a z-order of their own; the dialogs get these, the
// shop's being the higher.
constexpr int kZSettings = 21;
constexpr int kZShop = 23;

// The screens that later work brings; until then the router names them and moves on.
void notYetBuilt(const char* screen) {
    engine::Log::write("main scene: the %s is not part of this build yet", screen);
}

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
    // Comes before the timers so that there is a picture to show while the loading waits for its
    // delay.
    addLoadingScreen();
    schedule(
        "loadFinishedCall", [this](float dt) { loadFinishedCall(dt); }, kPollInterval);
    setKeypadEnabled(true);
    setTag(screen_tag::kMainScene);
    scheduleOnce(
        "loadJson", [this](float dt) { loadJson(dt); }, kLoadDelay);
    return true;
}

void MainScene::addLoadingScreen() {
    const engine::Size window = engine::Director::shared().windowSize();
    engine::PictureNode* background = engine::PictureNode::create(kLoadingBackground);
    const engine::Size picture = background->contentSize();
    background->setPosition(window.width / 2, window.height / 2);
    // Each axis is stretched to the window on its own, so the proportions may change: a picture
    // 500 wide in a window 1000 wide gets a scale of 2. A picture without a size keeps its scale,
    // which avoids a division by zero.
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(window.width / picture.width);
        background->setScaleY(window.height / picture.height);
    }
    addChild(background, 0, screen_tag::kLoadingScreen);

    engine::PictureNode* text = engine::PictureNode::create(kLoadingText);
    text->setPosition(picture.width * 0.5f, window.height * 0.25f);
    background->addChild(text);
    engine::PictureNode* spinner = engine::PictureNode::create(kLoadingSpinner);
    spinner->setPosition(picture.width * 0.5f, window.height * 0.25f + 70);
    background->addChild(spinner);
    // The angles are absolute and a turn is split into quarters: four steps of 0.5 s make one
    // round in 2 s.
    spinner->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(kSpinnerQuarterTurn, 90),
                                  engine::RotateTo::create(kSpinnerQuarterTurn, 180),
                                  engine::RotateTo::create(kSpinnerQuarterTurn, 270),
                                  engine::RotateTo::create(kSpinnerQuarterTurn, 360)})));
}

void MainScene::loadJson(float) {
    doLoadJson();
}

void MainScene::doLoadJson() {
    RegisterAnimations();
    SoundControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    // Set last, because the poll takes this flag as leave to drop the loading screen.
    loaded_ = true;
}

void MainScene::loadFinishedCall(float) {
    // Polls come every 0.1 s and the loading starts after 0.2 s, so early polls find the flag
    // unset and return here.
    if (!loaded_) return;
    // Stops the poll itself, so the first screen is opened only once.
    unscheduleAll();
    if (engine::Node* loading = childByTag(screen_tag::kLoadingScreen)) {
        loading->removeFromParent(true);
    }
    initCurrentUi(screenIndex_);
}

// An index other than 0 or 1 opens no screen and leaves the layer empty.
void MainScene::initCurrentUi(int screenIndex) {
    if (screenIndex == 0) showTitleScreen();
    if (screenIndex == 1) showLevelMap();
}

void MainScene::showTitleScreen() {
    Welcome* title = Welcome::create();
    if (!title) return;
    // The delegate is set before the screen is added, so it is in place by the time the screen
    // enters. The map below is set up in the same way.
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

void MainScene::removeNode(engine::Node* node) {
    if (node) node->removeFromParent(true);
}

// `tag` says what happened, and `node` is the screen to remove in the cases that remove one. Cases
// that open a dialog ignore `node`, and an unknown tag does nothing.
void MainScene::removeThisNode(int tag, engine::Node* node) {
    switch (tag) {
        case ui_tag::kPlay:
            OpJni::hiddenIcon();
            // The title's pointer must go with the title: while it is set, `onBackKey` treats the
            // title as the current screen and never reaches the map.
            titleScreen_ = nullptr;
            removeNode(node);
            showLevelMap();
            break;
        case ui_tag::kSettings:
            // The dialog is laid over the current screen, which stays in place beneath it. If it
            // cannot be made, nothing changes.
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
            notYetBuilt("free-coins dialog");
            break;
        case ui_tag::kFreeCoinsClosed:
            freeCoinsDialog_ = nullptr;
            removeNode(node);
            break;
        case ui_tag::kVideoButton:
            notYetBuilt("video loading overlay");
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
    notYetBuilt("video failure dialog");
}

// One press deals with one thing, tried in this order: settings, title, shop, gift box, map. The
// order matters: were the title tested first, a press with the settings open over it would go to
// the host and leave the dialog standing.
void MainScene::onBackKey() {
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    if (settingsDialog_) {
        settingsDialog_->setOverCallBack();
        // Dropped here at once, so a second press does not ask the same dialog to close again.
        settingsDialog_ = nullptr;
        return;
    }
    if (titleScreen_) {
        if (!freeCoinsDialog_) OpJni::callOnBackPressed();
        return;
    }
    if (shopDialog_) {
        shopDialog_->removeFromParent(false);
        shopDialog_ = nullptr;
        return;
    }
    engine::Scene* running = engine::Director::shared().runningScene();
    // The gift box is a child of the running scene and not of this layer, so it is looked up there
    // by tag; without a running scene the lookup is skipped.
    if (engine::Node* gift = running ? running->childByTag(screen_tag::kGiftBox) : nullptr) {
        gift->removeFromParent(true);
        return;
    }
    if (levelMap_ && !freeCoinsDialog_) {
        levelMap_->removeFromParent(true);
        levelMap_ = nullptr;
        if (!titleScreen_) {
            // The settings and shop pointers are null by now, as an earlier branch would otherwise
            // have returned, so clearing the children leaves neither of them dangling.
            removeAllChildren(true);
            showTitleScreen();
        }
    }
}

void MainScene::onExit() {
    // Leaving the root scene empties the shared layout and picture caches, so what comes next
    // reads its pictures again.
    engine::LayoutReader::shared().purgeCache();
    engine::PictureCache::shared().removeAll();
    engine::PictureCache::shared().removeUnused();
    engine::Layer::onExit();
}

}  // namespace game
