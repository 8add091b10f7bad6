#include "game/hud/scoreboard.h"

#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/shot_rules.h"
#include "game/hud/gameshooter_layer.h"
#include "game/state/global_data.h"

namespace game {

const char* LevelResultName(LevelResult result) {
    switch (result) {
        case LevelResult::Won:
            return "won";
        case LevelResult::Lost:
            return "lost";
        case LevelResult::Playing:
            break;
    }
    return "playing";
}

namespace {

// The HUD gives its verdict by asking for a closing screen (the result screen, or the offer of
// more shots or the rating prompt); the global game state holds whether it was a win.
LevelResult verdictOf(const GameshooterLayer& hud) {
    if (!hud.getEndScreenAsked()) return LevelResult::Playing;
    return GlobalData::sharedGlobalData()->getGameWin() ? LevelResult::Won : LevelResult::Lost;
}

}  // namespace

Scoreboard ReadScoreboard(const GameshooterScene& game) {
    Scoreboard board;
    if (const auto* hud = dynamic_cast<const GameshooterLayer*>(game.hudLayer())) {
        board.shotsLeft = hud->getLaveBubbleNum();
        board.score = hud->getScore();
        board.stars = hud->getStarNum();
        board.result = verdictOf(*hud);
    }
    if (const MapLayer* map = game.mapLayer(); map && map->rules()) {
        board.combo = map->rules()->getComboCount();
    }
    return board;
}

}  // namespace game
