/*
 * Runs a fixture level without a display and lets a test steer it through plain fields and read
 * back what happened. SetUp() registers a factory for TestHud, and start() builds the scene, then
 * takes the HUD and the map back out of it. Frames and touches go through TestHud to the MapLayer
 * it created, and the map's reports return as counters and lists in the HUD. The pointers to the
 * game, HUD and map are null until start() has run, so the helpers that use the map, such as
 * runUntilReady() and hang(), must come after it.
 */
#pragma once
// The real game scene on the headless runner, with a small content tree of fixture levels
// (tests/data/levels), a HUD that records what the shooter tells it, saved progress in a
// throw-away folder and a recording audio player.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/armature_store.h"
#include "engine/audio/headless_audio.h"
#include "engine/base/random.h"
#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/layer.h"
#include "game/app/app_entry.h"
#include "game/app/game_parts.h"
#include "game/core/bubble.h"
#include "game/core/contact_listener.h"
#include "game/core/game_hud.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/physics_world.h"
#include "game/core/world_tags.h"
#include "game/data/armature_files.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/gb2_shape_cache.h"
#include "game/data/level_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "tests/game/core/launcher_ready.h"
#include "tests/support/game_instances.h"
#include "tests/support/headless_scene.h"
#include "tests/support/temp_content.h"

namespace game {

// Records the HUD calls; shots and goals are plain numbers a test may set.
class TestHud : public engine::Layer, public GameHud {
public:
    // The map is built first and given its HUD afterwards, so MapLayer::create cannot reach this
    // HUD through setHud(). As a child of the HUD, the map lives in the same scene tree.
    static TestHud* create(int level, GameshooterScene* scene, b2World* world) {
        TestHud* hud = engine::make<TestHud>();
        hud->map = MapLayer::create(level, scene, world);
        hud->addChild(hud->map);
        hud->map->setHud(hud);
        hud->setTag(kTagHud);
        return hud;
    }

    void update(float dt) override { map->update(dt); }
    // The map's answer is passed back unchanged, so the map decides whether a touch is taken.
    bool onTouchBegan(const engine::Touch& t) override { return map->onTouchBegan(t); }
    void onTouchMoved(const engine::Touch& t) override { map->onTouchMoved(t); }
    void onTouchEnded(const engine::Touch& t) override { map->onTouchEnded(t); }

    engine::Layer* hudLayer() override { return this; }
    void keyBackClicked() override { ++backKeys; }
    bool isGameWin() const override { return gameWin; }
    // Takes n off the shots but counts the call once: from 10 shots, reduceBubble(3) leaves 7 with
    // shotsFired at 1. There is no floor, so shots can drop below zero.
    void reduceBubble(int n) override { shots -= n, ++shotsFired; }
    int getLaveBubbleNum() const override { return shots; }
    int getGainGoalNum() const override { return gained; }
    int getGoalNumber() const override { return goal; }
    void musicSwitchBubble() override { ++switches; }
    engine::Size getUpPannelSize() const override { return {720, panelHeight}; }
    // Stores a bare pointer that holds no reference, so an entry may outlive its bubble; compare
    // it rather than read through it.
    void sureRemoveBubble(Bubble* b) override { removed.push_back(b); }
    void addScore(int points, engine::Vec2, Bubble*) override { score += points; }
    void showRemoveBubble(Bubble*) override { ++removeShows; }
    // The music calls that carry no object share one list, which keeps their order across kinds.
    // Tests match these exact words: RulesScenario::jarred() counts "bucket".
    void musicBubbleRemove() override { sounds.push_back("remove"); }
    void musicLightBubbleSpark() override { sounds.push_back("spark"); }
    void musicRockRemove() override { sounds.push_back("rock"); }
    void musicBlackHoleBlast() override { sounds.push_back("blast"); }
    void musicBombExplode() override { sounds.push_back("bomb"); }
    void musicFlameBubble() override { sounds.push_back("flame"); }
    void musicGemBreak() override { sounds.push_back("gem"); }
    // Kept apart from addScore(): big scores are listed with their place and are not added to
    // score.
    void addBigScore(int points, engine::Vec2 at) override { bigScores.push_back({points, at}); }
    void musicBubbleDownToBucket() override { sounds.push_back("bucket"); }
    void musicMaoRemove() override { sounds.push_back("furball removed"); }
    void musicCollideMao(MaoQiu* furball) override { furballsHit.push_back(furball); }
    void useMaoQiuTool() override { ++furballTools; }
    void gameComb(int count) override { combos.push_back(count); }
    void popStarNumber() override { ++starsPopped; }
    void musicShotNotRemove() override { sounds.push_back("noeliminate"); }
    void musicBubbleDropInBlackHole() override { sounds.push_back("blackholedrop"); }
    void musicBubbleHitWall() override { sounds.push_back("wallhit"); }
    void musicCollodeBucket() override { sounds.push_back("canhit"); }
    void musicComplete() override { sounds.push_back("complete"); }
    void musicFireEndBubbleSpark() override { sounds.push_back("fire_end"); }
    void musicShotLaveBubble() override { sounds.push_back("bonus"); }
    void gameOver() override { ++gameOvers; }

    MapLayer* map = nullptr;
    // Nothing in this class raises gained or sets gameWin, so a level counts as won only when the
    // test says so.
    int shots = 10, shotsFired = 0, gained = 0, goal = 5;
    bool gameWin = false;
    float panelHeight = 150;
    int switches = 0, backKeys = 0, removeShows = 0, furballTools = 0, score = 0;
    int starsPopped = 0, gameOvers = 0;
    std::vector<int> combos;  // every gameComb, in order
    std::vector<Bubble*> removed;
    std::vector<std::string> sounds;
    struct BigScore {
        int points;
        engine::Vec2 at;
    };
    std::vector<BigScore> bigScores;
    std::vector<MaoQiu*> furballsHit;
};

class ShooterScenario : public testing_support::HeadlessScene {
protected:
    // The base SetUp() runs last, once the content root, the test instances and the HUD factory
    // are in place.
    void SetUp() override {
        engine::FileAccess::shared().setContentRoot(BUBBLE_TEST_DATA "/levels");
        testing_support::UseTestInstances(settings.path(), audio);
        testing_support::PrepareLevelPlay();
        // The lambda captures nothing, so it does not depend on the lifetime of this fixture
        // object.
        GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
            return static_cast<GameHud*>(TestHud::create(level, scene, world));
        });
        HeadlessScene::SetUp();
    }

    void TearDown() override {
        // The scene is taken down while the test instances still exist. The settings folder and
        // the audio player are members, so they outlast the release that follows.
        HeadlessScene::TearDown();
        testing_support::ReleaseTestInstances();
        engine::FileAccess::shared().setContentRoot("content");
    }

    // Starts the level and runs `frames` frames.
    void start(int level, int frames = 1) {
        // create() takes no level, so the number has to be in UserData before the scene is made.
        UserData::sharedUserData()->curLevel = level;
        game = GameshooterScene::create();
        // A failed ASSERT leaves only start(), not the calling test, and hud and map are then not
        // set.
        ASSERT_NE(game, nullptr);
        scene->addChild(game);
        hud = dynamic_cast<TestHud*>(game->hudLayer());
        map = game->mapLayer();
        runner.runFrames(frames);
    }

    // Runs frames until the launcher is loaded and idle (at most `limit`).
    bool runUntilReady(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            // Checked before each frame, so a launcher that is already ready costs no frame.
            if (LauncherReadyToFire(*map)) return true;
            runner.runFrame();
        }
        return false;
    }

    engine::Vec2 slot(ReadySlot n) const { return map->getReadyPos(n); }

    // A bubble of the catalogue hung in a cell, as the level builder does it.
    Bubble* hang(const std::string& key, RowCol cell, int piece = 0) {
        LEVELDATA entry;
        entry.key = key;
        // The row goes into x and the column into y: cell {2, 5} gives x = 2 and y = 5.
        entry.x = cell.row;
        entry.y = cell.col;
        entry.I = piece;
        Bubble* bubble = Bubble::create(entry, map);
        bubble->initBody(map->world(), map->gridAnchorBody(), cell, true, ReadySlot::Waiting);
        map->bubbleLayer()->addChild(bubble, kZBubbleLayer);
        // EXPECT is used because ASSERT cannot return from a function with a result; the bubble is
        // handed back even when the cell refuses it.
        EXPECT_TRUE(map->placeInGrid(bubble, cell));
        return bubble;
    }

    // Where the touch is given, in scene points: field points shifted by the wide-screen margin.
    engine::Vec2 onScreen(engine::Vec2 field) const {
        // Only x moves: with a shift of 180, field point (100, 500) is touched at (280, 500).
        return field + engine::Vec2(map->fieldShift(), 0);
    }

    // The wide-screen layout of a 1080 x 1280 screen.
    void useWideScreen() {
        // The height scale is 1280 / 1280 = 1, so the 1080 wide frame shows 360 points more than
        // the 720 of the design.
        engine::Director::shared().setFrameSize({1080, 1280});
        engine::Director::shared().setDesignResolution({720, 1280},
                                                       engine::ResolutionPolicy::FixedHeight);
        GlobalData::sharedGlobalData()->wideScreen = true;
    }

    // The effects played so far, by path.
    std::vector<std::string> effectsPlayed() const { return audio.effectsPlayed(); }

    testing_support::TempFolder settings;
    engine::HeadlessAudio audio;
    // Not owned here. GoogleTest makes a new fixture object for each test, so these begin as null;
    // a second start() in one test repoints them without removing the first scene.
    GameshooterScene* game = nullptr;
    TestHud* hud = nullptr;
    MapLayer* map = nullptr;
};

}  // namespace game
