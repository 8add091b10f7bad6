// What the start-up gives the HUD to open over a level.

#include "game/app/game_parts.h"

#include "game/app/five_star.h"
#include "game/app/game_result.h"
#include "game/app/pause_game.h"
#include "game/hud/hud_dialogs.h"
#include "tests/game/app/dialogs_fixture.h"

namespace game {
namespace {

using InstalledDialogs = DialogScenario;

TEST_F(InstalledDialogs, TheHudOpensTheResultThePauseAndTheRatingPromptOfTheStartUp) {
    // The outcome must be in place before the Result dialog is asked for, as addHudDialog passes
    // on only the kind and the HUD.
    endLevel(true, 100, 1);
    InstallGameParts();
    // The cast checks the type behind each kind, and the tag lookups check that the dialog was
    // really added to this HUD. The first two are removed again before the next opens.
    auto* result = dynamic_cast<GameResult*>(addHudDialog(HudDialog::Result, hud));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagResult), result);
    result->removeFromParent();
    auto* prompt = dynamic_cast<FiveStar*>(addHudDialog(HudDialog::RatingPrompt, hud));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagOffer), prompt);
    prompt->removeFromParent();
    auto* pause = dynamic_cast<PauseGame*>(addHudDialog(HudDialog::Pause, hud));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getGameLayer(), hud) << "resume tells this HUD it may pause again";
    EXPECT_EQ(pause->zOrder(), GameshooterLayer::kZPauseDialog);
    RemoveGameParts();
    // With the parts removed, asking for a dialog gives null and does not crash.
    EXPECT_EQ(addHudDialog(HudDialog::Result, hud), nullptr);
}

}  // namespace
}  // namespace game
