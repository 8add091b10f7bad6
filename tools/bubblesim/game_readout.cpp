#include "tools/bubblesim/game_readout.h"

#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/shot_rules.h"
#include "game/hud/gameshooter_layer.h"
#include "game/state/global_data.h"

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

namespace {

// The HUD's verdict shows as the result screen, or as the offer of more shots or the rating
// prompt over the HUD; the global game state holds whether it was a win.
Result verdictOf(const game::GameshooterLayer& hud) {
    if (!hud.childByTag(game::GameshooterLayer::kTagResult) &&
        !hud.childByTag(game::GameshooterLayer::kTagOffer)) {
        return Result::Playing;
    }
    return game::GlobalData::sharedGlobalData()->getGameWin() ? Result::Won : Result::Lost;
}

}  // namespace

Scoreboard ReadScoreboard(const game::GameshooterScene& game) {
    Scoreboard board;
    if (const auto* hud = dynamic_cast<const game::GameshooterLayer*>(game.hudLayer())) {
        board.shotsLeft = hud->getLaveBubbleNum();
        board.score = hud->getScore();
        board.stars = hud->getStarNum();
        board.result = verdictOf(*hud);
    }
    if (const game::MapLayer* map = game.mapLayer(); map && map->rules()) {
        board.combo = map->rules()->getComboCount();
    }
    return board;
}

}  // namespace bubblesim
