// What the start-up gives the HUD to open over a level.

#include "game/app/game_parts.h"

#include "game/app/five_star.h"
#include "game/app/game_result.h"
#include "game/app/pause_game.h"
#include "game/hud/hud_dialogs.h"
#include "tests/game/app/dialogs_fixture.h"

namespace game {
namespace {

using GameParts = DialogScenario;

TEST_F(GameParts, TheHudOpensTheResultThePauseAndTheRatingPromptOfTheStartUp) {
    endLevel(true, 100, 1);
    InstallGameParts();
    EXPECT_NE(dynamic_cast<GameResult*>(makeHudDialog(HudDialog::Result, hud)), nullptr);
    EXPECT_NE(dynamic_cast<FiveStar*>(makeHudDialog(HudDialog::RatingPrompt, hud)), nullptr);
    auto* pause = dynamic_cast<PauseGame*>(makeHudDialog(HudDialog::Pause, hud));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getGameLayer(), hud) << "resume tells this HUD it may pause again";
    RemoveGameParts();
    EXPECT_EQ(makeHudDialog(HudDialog::Result, hud), nullptr);
}

}  // namespace
}  // namespace game
