// The coin shop: the packs and the close button close it with their messages and the marker,
// once, whoever opened it; it opens with every button locked but the dearest pack; over the
// skill purchase dialog its pack panel shows no background.

#include "game/shop/shop_game.h"

#include <iterator>

#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "game/data/ui_config.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/ui_delegate.h"
#include "game/state/user_data.h"
#include "support/log_capture.h"
#include "tests/game/shop/store_fixture.h"

namespace game {
namespace {

class RecordingDelegate : public UiDelegate {
public:
    void removeThisNode(int tag, engine::Node* node) override {
        calls.push_back({tag, node});
        node->removeFromParent();
    }
    void addVideoLoadFailLayer() override {}

    std::vector<std::pair<int, engine::Node*>> calls;
};

class Shop : public StoreScenario {
protected:
    using StoreScenario::StoreScenario;

    // A shop on the scene, its opening over.
    ShopGame* open() {
        ShopGame* shop = ShopGame::create();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        scene->addChild(shop);
        runner.runSeconds(0.5);
        return shop;
    }

    StoreMessageLog messages;
};

TEST_F(Shop, EachButtonClosesTheShopWithItsMessageAndTheMarker) {
    struct Case {
        const char* button;
        int tag;
        const char* message;
    };
    const Case cases[] = {
        {"buy_btn_close", 2041, "shop_close_msg"}, {"btn_buy_0.99", 2042, "shop_099_msg"},
        {"btn_buy_4.99", 2043, "shop_499_msg"},    {"btn_buy_9.99", 2044, "shop_999_msg"},
        {"btn_buy_19.99", 2045, "shop_1999_msg"},  {"btn_buy_49.99", 2046, "shop_4999_msg"}};
    const int coins = global()->GetUserGold();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ShopGame* shop = open();
        ASSERT_NE(shop, nullptr);
        engine::RefPtr<ShopGame> kept(shop);
        ASSERT_EQ(shop->getButton(c.tag), shop->getLayout()->findWidget(c.button));
        effects();
        tap(shop->getLayout(), c.button);
        EXPECT_EQ(shop->getPendingTag(), c.tag);
        EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{c.message, true}}));
        EXPECT_EQ(shop->parent(), nullptr);
        EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn.wav"});
    }
    // Choosing a pack credits nothing by itself: that waits for the host.
    EXPECT_EQ(global()->GetUserGold(), coins);
}

TEST_F(Shop, PacksAreCreditedByTheHostsAnswerAloneAndAnUnknownIdCreditsNothing) {
    const std::vector<SHOPCONFIG>& packs = UiConfig::getInstance()->shop;
    ASSERT_EQ(packs.size(), std::size(kCoinPacks));
    for (std::size_t k = 0; k < packs.size(); ++k) {
        SCOPED_TRACE(kCoinPacks[k].productId);
        const int before = global()->GetUserGold();
        HostCallbacks::paySucc(kCoinPacks[k].productId);
        EXPECT_EQ(global()->GetUserGold(), before + packs[k].goldnumber);
        EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), before + packs[k].goldnumber);
        // The credit's message comes without the marker: the shop is long closed.
        EXPECT_EQ(messages.take(),
                  (std::vector<StoreMessageLog::Entry>{{kCoinPacks[k].notification, false}}));
    }
    const int before = global()->GetUserGold();
    for (const char* unknown : {"com.velmaroot.coins6", "com.velmaroot.coins", "", "coins1"}) {
        HostCallbacks::paySucc(unknown);
    }
    EXPECT_EQ(global()->GetUserGold(), before);
    EXPECT_TRUE(messages.take().empty());
}

TEST_F(Shop, OnlyTheFirstReleaseCounts) {
    ShopGame* shop = open();
    ASSERT_NE(shop, nullptr);
    engine::RefPtr<ShopGame> kept(shop);
    tap(shop->getLayout(), "btn_buy_4.99", 0);
    tap(shop->getLayout(), "buy_btn_close", 0);
    tap(shop->getLayout(), "btn_buy_49.99", 1);
    EXPECT_EQ(shop->getPendingTag(), 2043);
    EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{"shop_499_msg", true}}));
}

TEST_F(Shop, WhileItOpensOnlyTheDearestPackTakesTouches) {
    ShopGame* shop = ShopGame::create();
    ASSERT_NE(shop, nullptr);
    engine::RefPtr<ShopGame> kept(shop);
    scene->addChild(shop);
    for (const char* locked :
         {"buy_btn_close", "btn_buy_0.99", "btn_buy_4.99", "btn_buy_9.99", "btn_buy_19.99"}) {
        tap(shop->getLayout(), locked, 0);
    }
    EXPECT_EQ(shop->getPendingTag(), -1);
    tap(shop->getLayout(), "btn_buy_49.99");
    EXPECT_EQ(shop->getPendingTag(), 2046);
    EXPECT_EQ(messages.take(), (std::vector<StoreMessageLog::Entry>{{"shop_4999_msg", true}}));
}

// 768 x 1024 pixels show 960 x 1280 points.
class WideShop : public Shop {
protected:
    WideShop() : Shop({768, 1024}) {}
};

TEST_F(WideShop, TouchesBesideTheLayoutStopAtTheShop) {
    // What lies under the shop: a layer that would take any touch.
    struct Below : engine::Layer {
        bool onTouchBegan(const engine::Touch&) override { return ++touches, true; }
        int touches = 0;
    };
    auto* below = engine::make<Below>();
    below->setTouchEnabled(true);
    scene->addChild(below);
    ShopGame* shop = open();
    ASSERT_NE(shop, nullptr);
    // The 720-point layout stands in the middle of the 960 points.
    EXPECT_FLOAT_EQ(shop->getLayout()->position().x, 120);
    runner.tap({60, 640});
    runner.tap({900, 640});
    runner.runFrame();
    EXPECT_EQ(below->touches, 0);
    shop->removeFromParent();
    runner.tap({60, 640});
    runner.runFrame();
    EXPECT_EQ(below->touches, 1);
}

TEST_F(Shop, ARootSceneDelegateIsToldOfTheClosingAndRemovesTheShop) {
    RecordingDelegate delegate;
    ShopGame* shop = ShopGame::create();
    ASSERT_NE(shop, nullptr);
    engine::RefPtr<ShopGame> kept(shop);
    shop->setDelegate(&delegate);
    scene->addChild(shop);
    runner.runSeconds(0.5);
    tap(shop->getLayout(), "buy_btn_close");
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0], (std::pair<int, engine::Node*>{ui_tag::kShopClosed, shop}));
    EXPECT_EQ(shop->parent(), nullptr);
}

// The panel is clear from when a shop opens over the skill purchase dialog until one closes by
// its close button; a pack button leaves it clear.
TEST_F(Shop, ThePackPanelIsClearOverTheSkillDialogUntilAShopClosesByItsCloseButton) {
    auto panelClear = [this] {
        ShopGame* shop = open();
        auto* panel = shop->getLayout()->find<engine::Panel>("Panel_buy");
        EXPECT_NE(panel, nullptr);
        return !panel->hasBackground();
    };
    EXPECT_FALSE(panelClear());
    global()->setOpa(true);  // as the skill dialog does
    EXPECT_TRUE(panelClear());
    ShopGame* shop = open();
    tap(shop->getLayout(), "btn_buy_0.99");
    EXPECT_TRUE(panelClear());
    shop = open();
    tap(shop->getLayout(), "buy_btn_close");
    EXPECT_FALSE(global()->getOpa());
    EXPECT_FALSE(panelClear());
}

TEST_F(Shop, WithoutItsLayoutThereIsNoShop) {
    testing_support::TempContent empty;
    engine::LayoutReader::shared().purgeCache();
    engine::LogCapture log;
    EXPECT_EQ(ShopGame::create(), nullptr);
    EXPECT_EQ(log.count("coin shop: no layout UI/Buy_UI.ExportJson"), 1);
}

}  // namespace
}  // namespace game
