#pragma once
// The catalogues and the configuration of the content at the current root, read afresh for a
// test suite (tables other tests of the process left are dropped first), and dropped after it.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"

namespace game {

inline void ForgetTables() {
    BubbleData::destroyInstance();
    DownData::destroyInstance();
    UpData::destroyInstance();
    UiConfig::destroyInstance();
    LevelMapData::destroyInstance();
    LevelData::destroyInstance();
}

inline void ReadTables() {
    ForgetTables();
    BubbleData::SharedBubbleDate()->initData();
    DownData::SharedDownDate()->initData();
    UpData::SharedUpDate()->initData();
    UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json");
}

}  // namespace game
