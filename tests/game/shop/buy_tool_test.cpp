// The skill purchase dialog: a purchase sets the count to the quantity bought and takes the
// price; too few coins open the coin shop over the dialog, which hides until a shop message and
// shows again with the coins as they are then.

#include "game/shop/buy_tool.h"

#include <string>

#include "engine/ui/label_widgets.h"
#include "engine/ui/picture_widget.h"
#include "game/data/ui_config.h"
#include "game/platform/host_callbacks.h"
#include "game/state/user_data.h"
#include "support/log_capture.h"
#include "tests/game/shop/store_fixture.h"

namespace game {
namespace {

// Opens the dialog over a test scene and collects the messages it posts, so a test can compare the
// skill count, the coins, the sounds and the messages after each tap.
class SkillPurchase : public StoreScenario {
protected:
    // The dialog for a skill type on the scene, its opening over.
    BuyTool* open(int skillType) {
        // create() takes no argument: the skill type reaches the dialog through the global state
        // and has to be set first.
        global()->setBuySkillType(skillType);
        dialog = BuyTool::create();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        scene->addChild(dialog.get());
        // Lets the opening end, because until then the offers and the close button ignore taps.
        runner.runSeconds(0.5);
        // Throws away the messages and sounds of the opening, so that a test sees only what its
        // own taps cause.
        messages.take();
        effects();
        return dialog.get();
    }

    const SKILLIT& offerOf(int skillType, int offer) const {
        // Offers are numbered from 1 and the list from 0, so offer 3 is param.at(2). A skill type
        // or offer outside the configuration makes at() throw.
        return UiConfig::getInstance()->skillitems.at(skillType).param.at(offer - 1);
    }
    std::string coinsShown() const {
        return dialog->getLayout()->find<engine::DigitLabelWidget>("AtlasLabel_coins")->text();
    }
    // Hiding affects the layout's root widget only. The dialog node stays on the scene and carries
    // the shop as its child.
    bool panelShown() const { return dialog->getLayout()->rootWidget()->isVisible(); }
    // The coin shop over the dialog, or null.
    ShopGame* shopOver() const {
        for (engine::Node* child : dialog->children()) {
            if (auto* shop = dynamic_cast<ShopGame*>(child)) return shop;
        }
        return nullptr;
    }

    StoreMessageLog messages;
    // Keeps the dialog alive once it has left the scene, so that getBought() and parent() can
    // still be read.
    engine::RefPtr<BuyTool> dialog;
};

TEST_F(SkillPurchase, TheQuantityBoughtReplacesTheCountAndThePriceIsTakenToTheLastCoin) {
    // The buttons are named 1, 3 and 9 but stand for offers 1, 2 and 3, hence the index offer - 1.
    const char* buttons[] = {"btn_buy_1", "btn_buy_3", "btn_buy_9"};
    for (int skillType = 0; skillType < 3; ++skillType) {
        for (int offer = 1; offer <= 3; ++offer) {
            SCOPED_TRACE("skill type " + std::to_string(skillType) + ", offer " +
                         std::to_string(offer));
            const SKILLIT& item = offerOf(skillType, offer);
            // Starts from 2, so that adding the quantity instead of replacing the count would give
            // a different number.
            global()->SetXXSkillNum(skillType, 2);
            // Exactly the price: having just enough coins must count as enough and leave 0.
            global()->SetUserGold(item.goldnumber);
            open(skillType);
            tap(dialog->getLayout(), buttons[offer - 1]);
            EXPECT_TRUE(dialog->getBought());
            EXPECT_EQ(global()->GetXXSkillNum(skillType), item.beishunumber);
            EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 0);
            EXPECT_EQ(effects(), std::vector<std::string>{"sound/buy.wav"});
            // The closing "Remove", then the message for the opener.
            EXPECT_EQ(messages.take(),
                      (std::vector<StoreMessageLog::Entry>{{"buy_xn_nnn_msg", false}}));
            EXPECT_EQ(dialog->parent(), nullptr);
        }
    }
}

TEST_F(SkillPurchase, OneCoinShortOpensTheShopAndTakesNothing) {
    const SKILLIT& item = offerOf(1, 2);
    global()->SetXXSkillNum(1, 2);
    global()->SetUserGold(item.goldnumber - 1);
    open(1);
    tap(dialog->getLayout(), "btn_buy_3");
    EXPECT_FALSE(dialog->getBought());
    EXPECT_EQ(global()->GetXXSkillNum(1), 2);
    EXPECT_EQ(global()->GetUserGold(), item.goldnumber - 1);
    EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{"create_shop_layer", false}}));
    ShopGame* shop = shopOver();
    ASSERT_NE(shop, nullptr);
    // The shop's place in the drawing order depends on what opened it: kZShopFromOffer after an
    // offer that costs too much, kZShopFromCoins after the coins button.
    EXPECT_EQ(shop->zOrder(), BuyTool::kZShopFromOffer);
    EXPECT_TRUE(global()->getOpa());
    EXPECT_FALSE(panelShown());
    // The dialog must stay attached while hidden, since it shows again when the shop closes.
    EXPECT_EQ(dialog->parent(), scene);
}

TEST_F(SkillPurchase, ThePanelComesBackWithTheShopAndAgainWithTheCredit) {
    global()->SetUserGold(5);
    open(0);
    tap(dialog->getLayout(), "btn_coins");
    ShopGame* shop = shopOver();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->zOrder(), BuyTool::kZShopFromCoins);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/target.wav"});  // the shop's own

    // The pack closes the shop: the panel shows, the coins still 5 until the host answers.
    tap(shop->getLayout(), "btn_buy_9.99");
    EXPECT_EQ(shopOver(), nullptr);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(coinsShown(), "5");
    // The first message comes from opening the shop with the coins button, the second from
    // choosing the pack.
    EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{"create_shop_layer", false},
                                                                    {"shop_999_msg", true}}));

    HostCallbacks::paySucc("com.velmaroot.coins3");
    runner.runSeconds(0.5);
    // Product coins3 is the third pack, shop.at(2), and its coins are added to the 5 already
    // there.
    EXPECT_EQ(coinsShown(), std::to_string(5 + UiConfig::getInstance()->shop.at(2).goldnumber));
    EXPECT_TRUE(panelShown());
    // A second report, under another product id, leaves the coins shown as they were.
    HostCallbacks::paySucc("com.velmaroot.coins33");
    EXPECT_EQ(coinsShown(), std::to_string(5 + UiConfig::getInstance()->shop.at(2).goldnumber));

    // Now the offer is paid for.
    tap(dialog->getLayout(), "btn_buy_9");
    EXPECT_TRUE(dialog->getBought());
    EXPECT_EQ(global()->GetXXSkillNum(0), offerOf(0, 3).beishunumber);
}

// The shop is gone before the dialog has finished hiding. The late end of that hiding must not
// leave the panel invisible with nothing above it.
TEST_F(SkillPurchase, AShopClosedAtOnceStillLeavesThePanelShown) {
    global()->SetUserGold(0);
    open(2);
    tap(dialog->getLayout(), "btn_coins", 0);
    ShopGame* shop = shopOver();
    ASSERT_NE(shop, nullptr);
    // The dearest pack works while the shop opens, before the dialog's own "Remove" has ended.
    tap(shop->getLayout(), "btn_buy_49.99", 1);
    EXPECT_EQ(shopOver(), nullptr);
    EXPECT_TRUE(panelShown());
}

TEST_F(SkillPurchase, AfterAPurchaseTouchesDoNothingNotEvenFeedback) {
    // Enough coins for a further offer, so that the refusal below comes from the finished purchase
    // and not from a lack of money.
    global()->SetUserGold(10000);
    open(0);
    tap(dialog->getLayout(), "btn_buy_1", 0);
    ASSERT_TRUE(dialog->getBought());
    engine::Widget* close = dialog->getLayout()->findWidget("item_btn_close");
    runner.touchDown(CentreOf(close));
    // Holds the touch for a tenth of a second, time in which a button that reacts would change its
    // scale.
    runner.runSeconds(0.1);
    EXPECT_FLOAT_EQ(close->scale(), 1.0f);
    runner.touchUp(CentreOf(close));
    tap(dialog->getLayout(), "btn_buy_3", 1);
    // The count and the coins still match offer 1 alone, so the later tap on btn_buy_3, offer 2,
    // had no effect.
    EXPECT_EQ(global()->GetXXSkillNum(0), offerOf(0, 1).beishunumber);
    EXPECT_EQ(global()->GetUserGold(), 10000 - offerOf(0, 1).goldnumber);
    EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{"buy_xn_nnn_msg", false}}));
}

TEST_F(SkillPurchase, WhileItClosesAnOfferBuysNothingAndItClosesOnce) {
    global()->SetXXSkillNum(1, 4);
    global()->SetUserGold(10000);
    open(1);
    // Starts the closing; the next two taps arrive before it has ended. The single message checked
    // below shows that the second tap on the close button didn't close the dialog again.
    tap(dialog->getLayout(), "item_btn_close", 0);
    tap(dialog->getLayout(), "btn_buy_9", 0);
    tap(dialog->getLayout(), "item_btn_close", 1);
    EXPECT_FALSE(dialog->getBought());
    EXPECT_EQ(global()->GetXXSkillNum(1), 4);
    EXPECT_EQ(global()->GetUserGold(), 10000);
    EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{"buy_xn_nnn_msg", false}}));
    EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(SkillPurchase, WhileItOpensOnlyTheCoinsButtonWorks) {
    global()->SetUserGold(10000);
    global()->setBuySkillType(0);
    // Built by hand instead of with open(), whose half second would carry the dialog past the
    // opening this test is about.
    dialog = BuyTool::create();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog.get());
    for (const char* locked : {"item_btn_close", "btn_buy_1", "btn_buy_3", "btn_buy_9"}) {
        tap(dialog->getLayout(), locked, 0);
    }
    EXPECT_FALSE(dialog->getBought());
    EXPECT_TRUE(messages.take().empty());
    tap(dialog->getLayout(), "btn_coins", 0);
    EXPECT_NE(shopOver(), nullptr);
}

TEST_F(SkillPurchase, TheCloseButtonPostsTheMessageAndChangesNothing) {
    global()->SetXXSkillNum(2, 4);
    global()->SetUserGold(700);
    open(2);
    tap(dialog->getLayout(), "item_btn_close");
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn.wav"});
    // The same message follows a purchase and a plain close, so whoever receives it can't tell
    // from it alone whether something was bought.
    EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{"buy_xn_nnn_msg", false}}));
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(global()->GetXXSkillNum(2), 4);
    EXPECT_EQ(global()->GetUserGold(), 700);
}

TEST_F(SkillPurchase, TheDialogShowsTheOffersCoinsAndDescriptionOfTheSkillType) {
    global()->SetUserGold(321);
    for (int skillType = 0; skillType < 3; ++skillType) {
        SCOPED_TRACE(skillType);
        open(skillType);
        // Fetched anew in each round, because open() replaces the dialog and the old layout goes
        // with it.
        const engine::WidgetContainer* layout = dialog->getLayout();
        const char* pictures[] = {"item_a", "item_b", "item_c"};
        const char* prices[] = {"AtlasLabel_1", "AtlasLabel_3", "AtlasLabel_9"};
        for (int offer = 1; offer <= 3; ++offer) {
            const SKILLIT& item = offerOf(skillType, offer);
            EXPECT_EQ(layout->find<engine::PictureWidget>(pictures[offer - 1])->picture(),
                      item.picpath);
            EXPECT_EQ(layout->find<engine::DigitLabelWidget>(prices[offer - 1])->text(),
                      item.goldstr);
        }
        EXPECT_EQ(coinsShown(), "321");
        EXPECT_EQ(layout->find<engine::TextLabelWidget>("item_text")->text(),
                  UiConfig::getInstance()->buy_notice.at(skillType).noticestr);
        // Nothing is tapped here to close the dialog, so it is taken off the scene by hand before
        // the next one is added.
        dialog->removeFromParent();
    }
}

TEST_F(SkillPurchase, ASkillTypeTheConfigurationLacksIsLoggedAndSellsNothing) {
    global()->SetUserGold(10000);
    engine::LogCapture log;
    // The dialog is still created for a type outside the 0 to 2 used above. The checks compare
    // with plain numbers, because offerOf(7, 1) would look up the same missing entry.
    open(7);
    ASSERT_NE(dialog, nullptr);
    // At least one line is asked for rather than exactly one, so the test doesn't depend on how
    // often the dialog looks up the offer.
    EXPECT_GE(log.count("skill purchase: the configuration has no offer 1 of skill type 7"), 1);
    tap(dialog->getLayout(), "btn_buy_1");
    EXPECT_FALSE(dialog->getBought());
    EXPECT_EQ(global()->GetUserGold(), 10000);
}

}  // namespace
}  // namespace game
