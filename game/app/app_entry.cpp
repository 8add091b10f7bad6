#include "game/app/app_entry.h"

#include <utility>

#include "engine/armature/armature_store.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "game/app/design_resolution.h"
#include "game/app/game_parts.h"
#include "game/app/main_scene.h"
#include "game/data/armature_files.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/gb2_shape_cache.h"
#include "game/data/hcsv_file.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "game/platform/platform_hooks.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/settings_keys.h"
#include "game/state/state_hooks.h"
#include "game/state/user_data.h"
#include "sdk/umeng/mob_click_cpp.h"
#include "sdk/umeng/mob_click_cpp_delegate.h"

namespace game {

namespace {

constexpr engine::Size kDesignSize{720, 1280};
// Used for both sound and music, on the settings' percent scale.
constexpr float kFirstRunVolume = 50.0f;

// A save that found another process saving waits for no one: it tries again at every frame
// until it gets through. Nothing pauses it; ending the director drops it with every timer.
struct SaveRetry : engine::Ref {};
void installSaveRetry() {
    // Lives as long as the process: the scheduler holds only a plain pointer to its targets.
    static SaveRetry* const target = new SaveRetry();
    engine::Director::shared().scheduler().schedule(
        target, "settings_save_retry",
        [](float) {
            engine::SettingsStore& settings = engine::SettingsStore::shared();
            if (settings.saveWaitsForLock()) settings.flush();
        },
        0);
}

}  // namespace

AppEntry::AppEntry(LaunchOptions options) : options_(std::move(options)) {}

// startUp has to finish first, because the scene is built on the global state and design
// resolution it sets.
bool AppEntry::didFinishLaunching() {
    startUp();
    engine::Director::shared().runScene(MainScene::scene(0));
    return true;
}

// Each call here has its counterpart in willEnterForeground, so a step added to one needs its
// opposite in the other.
void AppEntry::didEnterBackground() {
    umeng::MobClickCpp::applicationDidEnterBackground();
    engine::Director::shared().stopAnimation();
    SoundControl::sharedSoundControl()->pauseBackgroundMusic();
}

void AppEntry::willEnterForeground() {
    umeng::MobClickCpp::applicationWillEnterForeground();
    engine::Director::shared().startAnimation();
    SoundControl::sharedSoundControl()->resumeBackgroundMusic();
}

void AppEntry::startUp() {
    started_ = true;
    umeng::MobClickCppDelegate::installMainLoop();
    installSaveRetry();
    umeng::MobClickCpp::doNotCallItFromYourCode(BUBBLE_ANALYTICS_APP_KEY, "");
    engine::Director& director = engine::Director::shared();
    director.setAnimationInterval(1.0 / 60);  // (the engine shows no frame rate to switch off)

    engine::SettingsStore& settings = engine::SettingsStore::shared();
    formerSettingsFolder_ = settings.dataFolder();
    if (!options_.settingsFolder.empty()) settings.setDataFolder(options_.settingsFolder);
    connectPlatformHooks();
    InstallGameParts();

    // The global game state reads the configuration, counts the levels and fills the progress
    // of a first start; the screen width is the frame's until the design resolution is known.
    const engine::Size frame = director.frameSize();
    GlobalData* global = GlobalData::sharedGlobalData();
    HostCallbacks::creditHeldCoins();
    global->screenWidth = frame.width;
    const engine::ResolutionPolicy policy = ChooseResolutionPolicy(frame, kDesignSize);
    director.setDesignResolution(kDesignSize, policy);
    if (policy == engine::ResolutionPolicy::FixedHeight) {
        global->screenWidth = kDesignSize.width;
        global->wideScreen = true;
    }
    if (!settings.getBool(settings_key::kFirstTimeValue, false)) {
        settings.setFloat(settings_key::kSoundVolumePercent, kFirstRunVolume);
        settings.setFloat(settings_key::kMusicVolumePercent, kFirstRunVolume);
        settings.setBool(settings_key::kFirstTimeValue, true);
    }
    if (options_.colorBlind) settings.setBool(settings_key::kColorBlindOn, *options_.colorBlind);
    OpJni::toaWakenCoin();
    umeng::MobClickCpp::startLevel("01");
    umeng::MobClickCpp::finishLevel("01");
}

AppEntry::~AppEntry() {
    // What the host reported before the exit is credited while the progress is still open: no
    // frame will come to run it.
    engine::Director::shared().runMainThreadWork();
    engine::Director::shared().end();
    if (!started_) return;
    RemoveGameParts();
    DestroyGameSingletons();
    engine::SettingsStore::shared().flushBeforeExit();  // no frame comes to retry it
    engine::SettingsStore::shared().setDataFolder(formerSettingsFolder_);
}

// The three catalogues are loaded before CatalogueArmatureFiles is asked for the files that belong
// to them.
void RegisterAnimations() {
    BubbleData::SharedBubbleDate()->initData();
    DownData::SharedDownDate()->initData();
    UpData::SharedUpDate()->initData();
    engine::ArmatureStore& armatures = engine::ArmatureStore::shared();
    for (const std::string& file : CatalogueArmatureFiles()) armatures.addFile(file);
    for (const std::string& file : FixedArmatureFiles()) armatures.addFile(file);
}

// The armature and picture caches belong to the engine, so they are emptied and not destroyed.
void DestroyGameSingletons() {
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
}

}  // namespace game
