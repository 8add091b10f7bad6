#pragma once
// The game's shared instances around one test: before it, the settings store in the test's own
// folder, the test's audio player, and no picture or layout kept from an earlier test; for a
// test that plays a level, the animations registered and the random numbers from one seed;
// after it, the frame back to 720 x 1280, the game's parts and singletons gone and no audio
// player.

#include <string>

#include "engine/audio/audio_player.h"
#include "engine/base/random.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/layout_reader.h"
#include "game/app/app_entry.h"
#include "game/app/game_parts.h"

namespace testing_support {

inline void UseTestInstances(const std::string& settingsFolder, engine::AudioPlayer& audio) {
    engine::SettingsStore::shared().setDataFolder(settingsFolder);
    engine::AudioPlayer::setCurrent(&audio);
    engine::PictureCache::shared().removeAll();
    engine::LayoutReader::shared().purgeCache();
}

inline void PrepareLevelPlay() {
    game::RegisterAnimations();
    engine::Random::shared().seed(7);
}

inline void ReleaseTestInstances() {
    engine::Director::shared().setFrameSize({720, 1280});
    engine::Director::shared().setDesignResolution({720, 1280},
                                                   engine::ResolutionPolicy::FixedWidth);
    game::RemoveGameParts();
    game::DestroyGameSingletons();
    engine::LayoutReader::shared().purgeCache();
    engine::AudioPlayer::setCurrent(nullptr);
}

}  // namespace testing_support
