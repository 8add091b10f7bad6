#include "tools/bubblesim/game_run.h"

#include <cmath>

#include "engine/armature/armature_store.h"
#include "engine/base/random.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/app/design_resolution.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/data/armature_files.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/gb2_shape_cache.h"
#include "game/data/hcsv_file.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"
#include "game/platform/platform_hooks.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/settings_keys.h"
#include "game/state/state_hooks.h"
#include "game/state/user_data.h"
#include "tools/bubblesim/game_parts.h"

namespace bubblesim {

namespace {

constexpr engine::Size kDesignSize{720, 1280};
constexpr float kFirstRunVolume = 50.0f;

}  // namespace

GameRun::GameRun(const RunOptions& options, const std::string& settingsFolder)
    : runner_(options.framePixels),
      frameLimit_(std::llround(options.maxSeconds / engine::HeadlessRunner::kFrameTime)) {
    startUp(options, settingsFolder);
    startLevel(options.level);
}

void GameRun::startUp(const RunOptions& options, const std::string& settingsFolder) {
    using namespace game;
    engine::Random::shared().seed(options.seed);
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    formerSettingsFolder_ = settings.dataFolder();
    settings.setDataFolder(settingsFolder);
    connectPlatformHooks();
    InstallGameParts();

    // The global game state reads the configuration, counts the levels and fills the progress
    // of a first start; the screen width is the frame's until the design resolution is known.
    GlobalData* global = GlobalData::sharedGlobalData();
    global->screenWidth = options.framePixels.width;
    const engine::ResolutionPolicy policy = ChooseResolutionPolicy(options.framePixels);
    engine::Director::shared().setDesignResolution(kDesignSize, policy);
    if (policy == engine::ResolutionPolicy::FixedHeight) {
        global->screenWidth = kDesignSize.width;
        global->wideScreen = true;
    }
    if (!settings.getBool(settings_key::kFirstTimeValue, false)) {
        settings.setFloat(settings_key::kSoundVolumePercent, kFirstRunVolume);
        settings.setFloat(settings_key::kMusicVolumePercent, kFirstRunVolume);
        settings.setBool(settings_key::kFirstTimeValue, true);
    }

    // What the root scene does behind its loading screen.
    BubbleData::SharedBubbleDate()->initData();
    DownData::SharedDownDate()->initData();
    UpData::SharedUpDate()->initData();
    engine::ArmatureStore& armatures = engine::ArmatureStore::shared();
    for (const std::string& file : CatalogueArmatureFiles()) armatures.addFile(file);
    for (const std::string& file : FixedArmatureFiles()) armatures.addFile(file);
}

void GameRun::startLevel(int level) {
    game::UserData::sharedUserData()->curLevel = level;
    engine::Scene* scene = game::GameshooterScene::scene();
    engine::Director::shared().runScene(scene);
    for (engine::Node* child : scene->children()) {
        if ((game_ = dynamic_cast<game::GameshooterScene*>(child))) break;
    }
}

GameRun::~GameRun() {
    using namespace game;
    engine::Director& director = engine::Director::shared();
    director.end();
    RemoveGameParts();
    // The singletons in the order the application object drops them.
    GB2ShapeCache::sharedGB2ShapeCache()->reset();
    LevelData::destroyInstance();
    GB2ShapeCache::destroyInstance();
    UpData::destroyInstance();
    SoundControl::destroyInstance();
    UserData::destroyInstance();
    GlobalData::destroyInstance();
    DownData::destroyInstance();
    BubbleData::destroyInstance();
    HCSVFile::destroyInstance();
    LevelMapData::destroyInstance();
    UiConfig::destroyInstance();
    StateHooks::shared().reset();
    engine::ArmatureStore::shared().removeAll();
    engine::PictureCache::shared().removeAll();
    engine::SettingsStore::shared().setDataFolder(formerSettingsFolder_);
    director.setFrameSize(kDesignSize);
    director.setDesignResolution(kDesignSize, engine::ResolutionPolicy::FixedWidth);
}

game::MapLayer* GameRun::map() const {
    return game_ ? game_->mapLayer() : nullptr;
}

void GameRun::runFrame() {
    runner_.runFrame();
    ++frames_;
}

void GameRun::tap(engine::Vec2 fieldPoint) {
    game::MapLayer* field = map();
    runner_.tap(field ? field->convertToWorldSpace(fieldPoint) : fieldPoint);
}

}  // namespace bubblesim
