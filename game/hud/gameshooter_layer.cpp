#include "game/hud/gameshooter_layer.h"

#include "engine/base/log.h"
#include "engine/content/picture_cache.h"
#include "engine/events/notification_center.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/layout_reader.h"
#include "game/core/bubble.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/world_tags.h"
#include "game/data/level_data.h"
#include "game/data/ui_config.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

// The catalogue kind of a gem bubble; its piece 0 carries the armature and counts as the item.
constexpr int kGemKind = 6;

GameshooterLayer::GuideFactory& guideFactory() {
    static GameshooterLayer::GuideFactory factory;
    return factory;
}

}  // namespace

void GameshooterLayer::setGuideFactory(GuideFactory factory) {
    guideFactory() = std::move(factory);
}

GameshooterLayer* GameshooterLayer::create(int level, GameshooterScene* scene, b2World* world) {
    engine::Log::debug("tttttt.....%d world %p", level, static_cast<void*>(world));
    GameshooterLayer* layer = engine::make<GameshooterLayer>();
    return layer->init(level, scene, world) ? layer : nullptr;
}

void GameshooterLayer::useAsGameHud() {
    GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
        return static_cast<GameHud*>(create(level, scene, world));
    });
}

GameshooterLayer::GameshooterLayer() {
    GlobalData* global = GlobalData::sharedGlobalData();
    global->getSlectedUiSkill(maoqiu_tool, add_bubble_tool, double_score);
    global->setfreeFuhuo(false);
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

    engine::SettingsStore::shared().setInt(kResurrectionKey, 0);
    initUi();
    refreshShow();
    return true;
}

void GameshooterLayer::update(float dt) {
    map_layer->update(dt);
    if (!all_inited && map_layer->moveLayer() && map_layer->moveLayer()->getOpeningDone()) {
        allInited();
        all_inited = true;
    }
    refreshShow();
}

void GameshooterLayer::allInited() {
    if (!UiConfig::getInstance()->getHaveGuid(UserData::sharedUserData()->curLevel)) return;
    engine::Node* guide = guideFactory() ? guideFactory()() : nullptr;
    if (!guide) {
        engine::Log::write("hud: level %d has a tutorial but no overlay to show it",
                           UserData::sharedUserData()->curLevel);
        return;
    }
    addChild(guide, kZGuide, kTagGuide);
}

// Goals.

bool GameshooterLayer::isGoalItem(const Bubble* bubble) const {
    switch (goal_type) {
        case 0:
            return map_layer->grid().downAt(bubble->getRowIndex(), bubble->getColumnIndex());
        case 1:
            return bubble->data().armName == goal_arm_name;
        case 2:
            return bubble->data().kind == kGemKind && bubble->data().piece == 0;
        default:
            return false;
    }
}

void GameshooterLayer::sureRemoveBubble(Bubble* bubble) {
    if (!bubble || bubble->getRowIndex() == -1 || bubble->getColumnIndex() == -1) return;
    if (isGoalItem(bubble)) ++sign_gain_goal;
    if (sign_gain_goal == goal_number) is_win = true;
}

void GameshooterLayer::checkGameCollect(float) {
    if (goal_type != 0) return;
    // Objects whose cell lies outside the grid were never laid: they are not collected.
    int uncovered = 0;
    for (const DOWNDATA& tile : LevelData::getInstance()->tiles) {
        if (IsValidPos(tile.x, tile.y) && !map_layer->grid().bubbleAt(tile.x, tile.y)) {
            ++uncovered;
        }
    }
    gain_goalnum = uncovered;
    addGainGoalNumber(0);
}

void GameshooterLayer::addGainGoalNumber(int n) {
    gain_goalnum += n;
    if (gain_goalnum < 0) gain_goalnum = 0;
    checkLevelComplete();
}

void GameshooterLayer::popStarNumber() {
    if (goal_type != 0) return;
    if (sign_gain_goal > 0) --sign_gain_goal;
    if (_gain_goalnum > 0) --_gain_goalnum;
    addGainGoalNumber(-1);
}

// Stars.

int GameshooterLayer::getStarNum() const {
    if (score >= star_score3) return 3;
    if (score >= star_score2) return 2;
    if (score >= star_score1) return 1;
    return 0;
}

int GameshooterLayer::starProgressPercent() const {
    // Each third fills 33 %, not a third of 100: the bar jumps to full at the third star.
    double percent;
    if (score < 0) {
        percent = 0;
    } else if (score < star_score1) {
        percent = static_cast<double>(score) / star_score1 * 100 * 0.33;
    } else if (score < star_score2) {
        percent =
            static_cast<double>(score - star_score1) / (star_score2 - star_score1) * 100 * 0.33 +
            33;
    } else if (score < star_score3) {
        percent =
            static_cast<double>(score - star_score2) / (star_score3 - star_score2) * 100 * 0.33 +
            66;
    } else {
        percent = 100;
    }
    return static_cast<int>(percent);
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

std::string GameshooterLayer::intToString(int n) {
    return std::to_string(n);
}

}  // namespace game
