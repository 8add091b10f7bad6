#include "tools/bubblesim/game_readout.h"

#include <algorithm>

#include "game/core/game_hud.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/shot_rules.h"
#include "game/data/level_data.h"

namespace bubblesim {

const char* ResultName(Result result) {
    switch (result) {
        case Result::Won:
            return "won";
        case Result::Lost:
            return "lost";
        case Result::Playing:
            break;
    }
    return "playing";
}

Scoreboard ReadScoreboard(const game::GameshooterScene& game, int shotsFired) {
    Scoreboard board;
    if (const game::GameHud* hud = game.hudLayer()) {
        board.shotsLeft = hud->getLaveBubbleNum();
    } else {
        board.shotsLeft = std::max(0, game::LevelData::getInstance()->ballNumber - shotsFired);
    }
    if (const game::MapLayer* map = game.mapLayer(); map && map->rules()) {
        board.combo = map->rules()->getComboCount();
    }
    return board;
}

}  // namespace bubblesim
