// The store's dialogs over a running level as the start-up installs them: the HUD opens the
// purchase dialog, whose closing message makes the HUD show the count bought, and a loss opens
// the offer of more shots.

#include "engine/ui/widget_container.h"
#include "game/data/ui_config.h"
#include "tests/game/shop/store_fixture.h"
#include "tests/game/shop/store_hud_fixture.h"

namespace game {
namespace {

class HudPurchase : public StoreHudScenario {
protected:
    void SetUp() override {
        StoreHudScenario::SetUp();
        InstallGameParts();
        // The fixture's HUD in the installed game.
        GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
            return static_cast<GameHud*>(RecordingHud::create(level, scene, world));
        });
    }

    BuyTool* dialogOnHud() const {
        for (engine::Node* child : hud->children()) {
            if (auto* dialog = dynamic_cast<BuyTool*>(child)) return dialog;
        }
        return nullptr;
    }
};

TEST_F(HudPurchase, TheCountBoughtReplacesTheOneTheHudShowed) {
    GlobalData* global = GlobalData::sharedGlobalData();
    global->SetUserGold(1000);
    start(2);
    ASSERT_TRUE(runUntilReady());
    const int type = hud->skills.skill[1].type;
    global->SetXXSkillNum(type, 2);
    hud->refreshShow();
    ASSERT_EQ(hud->skills.skill[1].count, 2);

    hud->addBuyUi(type);
    BuyTool* dialog = dialogOnHud();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->zOrder(), GameshooterLayer::kZBuyDialog);
    EXPECT_EQ(dialog->getSkillType(), type);
    runner.runSeconds(0.5);
    runner.tap(CentreOf(dialog->getLayout()->findWidget("btn_buy_3")));
    runner.runSeconds(0.5);

    const SKILLIT& offer = UiConfig::getInstance()->skillitems.at(type).param.at(1);
    EXPECT_EQ(dialogOnHud(), nullptr);
    EXPECT_EQ(hud->skills.skill[1].count, offer.beishunumber);
    EXPECT_EQ(global->GetUserGold(), 1000 - offer.goldnumber);
}

TEST_F(HudPurchase, ALossOpensTheInstalledOffer) {
    start(2);
    hud->shots.left = 0;
    hud->gameOver();
    engine::Node* offer = hud->childByTag(GameshooterLayer::kTagOffer);
    EXPECT_NE(dynamic_cast<FreeGetBubbles*>(offer), nullptr);
}

}  // namespace
}  // namespace game
