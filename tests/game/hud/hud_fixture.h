#pragma once
// The real game scene with the real HUD on the headless runner. The content root is a
// throw-away folder holding the fixture levels, catalogues, configuration and sound table of
// tests/data/hud and the game's own HUD content (its layout, the star armature and the picture
// manifest); the saved progress lives in a throw-away folder too.
//
// `RecordingHud` is the HUD with its parts opened for the tests.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/audio/headless_audio.h"
#include "engine/base/random.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/app/game_parts.h"
#include "game/core/bubble.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/world_tags.h"
#include "game/data/armature_files.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/gb2_shape_cache.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "tests/game/core/launcher_ready.h"
#include "tests/support/game_instances.h"
#include "tests/support/headless_scene.h"
#include "tests/support/temp_content.h"

namespace game {

class RecordingHud : public GameshooterLayer {
public:
    static RecordingHud* create(int level, GameshooterScene* scene, b2World* world) {
        RecordingHud* hud = engine::make<RecordingHud>();
        return hud->init(level, scene, world) ? hud : nullptr;
    }

    using GameshooterLayer::effects;
    using GameshooterLayer::goals;
    using GameshooterLayer::levelEnd;
    using GameshooterLayer::scoring;
    using GameshooterLayer::shots;
    using GameshooterLayer::skills;

    // The stars whose flight has started (their armature shows), lowest first.
    std::vector<int> starsFlown() const {
        std::vector<int> stars;
        for (int n = 1; n <= 3; ++n) {
            const engine::Armature* arm = scoring.star[n - 1].arm;
            if (arm && arm->isVisible()) stars.push_back(n);
        }
        return stars;
    }
};

// A bubble of the catalogue with a cell, as the rules hand it over when they remove it.
inline Bubble* removedBubble(MapLayer* map, const std::string& key, int piece, RowCol cell) {
    LEVELDATA entry;
    entry.key = key;
    entry.I = piece;
    Bubble* bubble = Bubble::create(entry, map);
    bubble->setRowColIndex(cell.row, cell.col);
    return bubble;
}

class HudScenario : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        prepareContent();
        testing_support::UseTestInstances(settings.path(), audio);
        testing_support::PrepareLevelPlay();
        UserData::sharedUserData()->SetIsMusicOn(true);
        GlobalData::sharedGlobalData();
        GameshooterLayer::setGuideFactory([this] {
            ++guidesMade;
            return engine::Node::create();
        });
        GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
            return static_cast<GameHud*>(RecordingHud::create(level, scene, world));
        });
        HeadlessScene::SetUp();
    }

    void TearDown() override {
        HeadlessScene::TearDown();
        testing_support::ReleaseTestInstances();
    }

    // The fixture root of tests/data/hud with the game's HUD files.
    virtual void prepareContent() {
        namespace fs = std::filesystem;
        const fs::path root(content.path());
        fs::copy(BUBBLE_TEST_DATA "/hud", root, fs::copy_options::recursive);
        for (const char* file : {GameshooterLayer::kLayoutFile, GameshooterLayer::kStarArmatureFile,
                                 "pictures/hud.json"}) {
            fs::create_directories((root / file).parent_path());
            fs::copy_file(fs::path(BUBBLE_CONTENT) / file, root / file);
        }
    }

    // Starts the level and runs `frames` frames.
    void start(int level, int frames = 1) {
        UserData::sharedUserData()->curLevel = level;
        game = GameshooterScene::create();
        ASSERT_NE(game, nullptr);
        scene->addChild(game);
        hud = dynamic_cast<RecordingHud*>(game->hudLayer());
        ASSERT_NE(hud, nullptr);
        map = hud->mapLayer();
        runner.runFrames(frames);
    }

    // Runs frames until the launcher is loaded and idle (at most `limit`).
    bool runUntilReady(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (LauncherReadyToFire(*map)) return true;
            runner.runFrame();
        }
        return false;
    }

    template <class T = engine::Widget>
    T* widget(const std::string& name) const {
        return hud->layout()->find<T>(name);
    }

    // Rewrites the content's layout with one text replaced (a widget renamed, say).
    void editLayout(const std::string& from, const std::string& to) const {
        const std::string path = content.path() + "/" + GameshooterLayer::kLayoutFile;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string layout = text.str();
        const std::size_t at = layout.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        layout.replace(at, from.size(), to);
        std::ofstream(path) << layout;
    }

    // The wide-screen layout of a 1080 x 1280 screen: the field is centred 180 points in.
    void useWideScreen() {
        engine::Director::shared().setFrameSize({1080, 1280});
        engine::Director::shared().setDesignResolution({720, 1280},
                                                       engine::ResolutionPolicy::FixedHeight);
        GlobalData::sharedGlobalData()->wideScreen = true;
    }

    // The effects played so far, by path.
    std::vector<std::string> effectsPlayed() const { return audio.effectsPlayed(); }

    testing_support::TempFolder settings;
    testing_support::TempContent content;
    engine::HeadlessAudio audio;
    int guidesMade = 0;
    GameshooterScene* game = nullptr;
    RecordingHud* hud = nullptr;
    MapLayer* map = nullptr;
};

}  // namespace game
