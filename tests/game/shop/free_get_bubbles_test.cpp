// The offer of more shots over a running level's HUD: shots for 10 coins or a video, the coin
// shop from it and back, the result screen on closing, once per level.

#include "game/shop/free_get_bubbles.h"

#include "engine/ui/label_widgets.h"
#include "game/hud/hud_dialogs.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "game/shop/shop_game.h"
#include "tests/game/shop/store_fixture.h"
#include "tests/game/shop/store_hud_fixture.h"

namespace game {
namespace {

// Drives one offer from a lost level to its end. A test calls lose() first, since tap(),
// coinsShown() and offerOpen() all work on the offer it stores.
class ExtraBubblesOffer : public StoreHudScenario {
protected:
    void SetUp() override {
        StoreHudScenario::SetUp();
        FreeGetBubbles::useAsExtraBubblesOffer();
        setHudDialogFactory(HudDialog::Result, [this](GameshooterLayer*) {
            ++results;
            return engine::Node::create();
        });
        OpJni::_isVideoReady = false;
    }
    void TearDown() override {
        // The video flag is static and the revive flag sits in a singleton, so either would carry
        // over into the next test if left set.
        OpJni::_isVideoReady = false;
        GlobalData::sharedGlobalData()->setfreeFuhuo(false);
        StoreHudScenario::TearDown();
    }

    // Level 2 (no rating asked yet) lost with `coins`: the offer shows.
    FreeGetBubbles* lose(int coins) {
        // The coins go in before the loss because the offer draws its count and enables its buy
        // button as it is made.
        GlobalData::sharedGlobalData()->SetUserGold(coins);
        start(2);
        hud->shots.left = 0;
        hud->gameOver();
        // The cast also yields null for a node of another class under the tag. A function that
        // returns a value cannot use ASSERT, so callers assert the result themselves.
        offer = dynamic_cast<FreeGetBubbles*>(hud->childByTag(GameshooterLayer::kTagOffer));
        EXPECT_NE(offer, nullptr);
        return offer.get();
    }

    // A missing widget ends only this helper, not the test that called it. The single frame takes
    // the tap; `seconds` then leaves time for what the tap set off.
    void tap(const std::string& name, double seconds = 0.3) {
        engine::Widget* widget = offer->getLayout()->findWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        runner.tap(CentreOf(widget));
        runner.runFrame();
        runner.runSeconds(seconds);
    }
    std::string coinsShown() const {
        return offer->getLayout()->find<engine::DigitLabelWidget>("AtlasLabel_coins")->text();
    }
    // Compares identity, so another node under the same tag does not count as this offer. It needs
    // an offer in hand: with none, an empty HUD would compare equal.
    bool offerOpen() const { return hud->childByTag(GameshooterLayer::kTagOffer) == offer.get(); }
    // The shop hangs on the HUD beside the offer, not inside it; null means that none is open.
    ShopGame* shop() const {
        return dynamic_cast<ShopGame*>(hud->childByTag(FreeGetBubbles::kTagShop));
    }

    // Holds its own reference, so a test can still look at the offer or tap at it after the HUD
    // has dropped it.
    engine::RefPtr<FreeGetBubbles> offer;
    int results = 0;
};

// Ten coins are exactly the price: 10 - 10 leaves 0 coins, and 0 + 3 gives 3 shots without a
// detour to the shop.
TEST_F(ExtraBubblesOffer, TenCoinsBuyThreeShotsOnceAndTheNextLossShowsTheResult) {
    ASSERT_NE(lose(10), nullptr);
    EXPECT_EQ(coinsShown(), "10");
    tap("reborn_btn_buy");
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 0);
    EXPECT_FALSE(offerOpen());
    EXPECT_EQ(shop(), nullptr);

    // The level was not started anew, so this is its second loss: the offer has been used up and
    // the result comes directly.
    hud->shots.left = 0;
    hud->gameOver();
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagOffer), nullptr);
    EXPECT_EQ(results, 1);
}

// One coin short of the price. The disabled button must swallow the tap, leaving shots, coins and
// offer as they were.
TEST_F(ExtraBubblesOffer, NineCoinsCannotBuyTheShotsButOpenTheShop) {
    ASSERT_NE(lose(9), nullptr);
    EXPECT_FALSE(offer->getLayout()->findWidget("reborn_btn_buy")->isEnabled());
    tap("reborn_btn_buy");
    EXPECT_EQ(hud->getLaveBubbleNum(), 0);
    EXPECT_TRUE(offerOpen());
    // Reached anyway (the coins fell since the offer was drawn), the buy button opens the shop.
    offer->normalCallback(offer->getLayout()->findWidget("reborn_btn_buy"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->zOrder(), FreeGetBubbles::kZShop);
    EXPECT_FALSE(offer->isVisible());
    EXPECT_EQ(hud->getLaveBubbleNum(), 0);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 9);
}

TEST_F(ExtraBubblesOffer, TheShopOpenedFromItShowsItAgainAndTheCreditShowsTheNewCoins) {
    ASSERT_NE(lose(3), nullptr);
    tap("btn_coins");
    // Kept to compare with the shop found after the second press: the same pointer means that no
    // other shop took its place.
    ShopGame* opened = shop();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(offer->isVisible());
    // One shop at a time.
    offer->normalCallback(offer->getLayout()->findWidget("btn_coins"));
    EXPECT_EQ(shop(), opened);

    runner.runSeconds(0.5);
    runner.tap(CentreOf(opened->getLayout()->findWidget("buy_btn_close")));
    runner.runSeconds(0.5);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(offer->isVisible());

    tap("btn_coins", 0.5);
    ASSERT_NE(shop(), nullptr);
    runner.tap(CentreOf(shop()->getLayout()->findWidget("btn_buy_9.99")));
    runner.runSeconds(0.5);
    // Choosing a pack closes the shop and brings the offer back, but credits nothing: the count
    // stays at 3 until the host answers.
    EXPECT_TRUE(offer->isVisible());
    EXPECT_EQ(coinsShown(), "3");
    // The host's answer, as the crediting posts it.
    GlobalData::sharedGlobalData()->SetUserGold(1203);
    // The new total, 3 + 1200, is stored before the message goes out, so the offer finds it when
    // it redraws.
    engine::NotificationCenter::shared().post("shop_999_msg");
    EXPECT_EQ(coinsShown(), "1203");
    EXPECT_TRUE(offer->getLayout()->findWidget("reborn_btn_buy")->isEnabled());
    // Coins from elsewhere reach it through the HUD.
    GlobalData::sharedGlobalData()->SetUserGold(4);
    hud->refreshGold();
    EXPECT_EQ(coinsShown(), "4");
    EXPECT_FALSE(offer->getLayout()->findWidget("reborn_btn_buy")->isEnabled());
}

TEST_F(ExtraBubblesOffer, ClosingTwiceQuicklyAddsOneResultScreenOverTheLevel) {
    ASSERT_NE(lose(0), nullptr);
    // With 0 seconds only one frame passes between the taps, so the second comes before the first
    // has had any time to play out.
    tap("btn_close", 0);
    tap("btn_close", 0.5);
    EXPECT_EQ(results, 1);
    engine::Node* result = hud->childByTag(GameshooterLayer::kTagResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->zOrder(), GameshooterLayer::kZResult);
    EXPECT_FALSE(offerOpen());
}

TEST_F(ExtraBubblesOffer, AVideoRevivesASecondAfterTheHostsRewardAndTheOfferGoesThen) {
    ASSERT_NE(lose(0), nullptr);
    EXPECT_FALSE(offer->getLayout()->findWidget("btn_free")->isVisible());
    // The first offer was made with no video ready. It is replaced by one made after the flag is
    // set, under the tag the HUD uses, so that offerOpen() finds it.
    hud->removeChildByTag(GameshooterLayer::kTagOffer);

    OpJni::_isVideoReady = true;
    offer = FreeGetBubbles::create();
    ASSERT_NE(offer, nullptr);
    hud->addChild(offer.get(), GameshooterLayer::kZResult, GameshooterLayer::kTagOffer);
    EXPECT_TRUE(offer->getLayout()->findWidget("btn_free")->isVisible());
    tap("btn_free");
    // The flag marks the coming reward as a revive. Starting the video gives nothing yet, so the
    // offer stays open.
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    EXPECT_TRUE(offerOpen());

    HostCallbacks::coinsReward(0);
    // The two runs bracket the one-second delay: at 0.9 s nothing has changed, at 0.9 + 0.2 = 1.1
    // s the shots are there and the offer is gone.
    runner.runSeconds(0.9);
    EXPECT_TRUE(offerOpen());
    EXPECT_EQ(hud->getLaveBubbleNum(), 0);
    runner.runSeconds(0.2);
    EXPECT_FALSE(offerOpen());
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getfreeFuhuo());
}

// A video the offer asked for is the offer's only while it waits for it: once it has gone,
// closed or with its level, the reward is coins and revives nothing.
TEST_F(ExtraBubblesOffer, AVideoOfAnOfferThatWentIsPaidInCoins) {
    const struct {
        const char* what;
        bool closed;  // else the level is left with the offer open
    } cases[] = {{"closed", true}, {"level left", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpJni::_isVideoReady = true;
        ASSERT_NE(lose(0), nullptr);
        const engine::RefPtr<engine::Node> keep(game);  // the HUD is looked at after leaving
        tap("btn_free");
        ASSERT_TRUE(GlobalData::sharedGlobalData()->getfreeFuhuo());
        if (c.closed) {
            tap("btn_close");
        } else {
            game->removeFromParent();
        }
        EXPECT_FALSE(GlobalData::sharedGlobalData()->getfreeFuhuo());

        OpJni::_coinsReward = 0;
        HostCallbacks::coinsReward(50);
        runner.runSeconds(1.2);
        EXPECT_EQ(OpJni::_coinsReward, 50);
        EXPECT_EQ(hud->getLaveBubbleNum(), 0);
        game->removeFromParent();
    }
}

}  // namespace
}  // namespace game
