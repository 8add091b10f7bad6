// The coin shop as the host sees it: the host-bridge library in a real JVM with the host
// doubles. Each pack button hands its product id to the host's purchase flow once; the host's
// answer through the native entry point credits the pack, and the skill purchase dialog that
// opened the shop shows the new coins.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/data/ui_config.h"
#include "game/shop/buy_tool.h"
#include "game/shop/shop_game.h"
#include "game/state/coin_packs.h"
#include "game/state/global_data.h"
#include "support/host_double_fixture.h"
#include "support/temp_content.h"

namespace game {
namespace {

// Runs the started-up game against the host doubles. Its members exist only in builds with JNI;
// otherwise the class is empty and serves just the last test.
class ShopHost : public bubble_test::HostDoubleTest {
protected:
#ifdef BUBBLE_HAVE_JNI
    void SetUp() override {
        HostDoubleTest::SetUp();
        // A skip or fatal failure in the base does not stop this function by itself, and the
        // start-up below needs the host that the base sets up.
        if (IsSkipped() || HasFatalFailure()) return;
        formerRoot = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        // Progress goes to a temporary folder, so no run sees the coins of another.
        app = std::make_unique<AppEntry>(LaunchOptions{settings.path()});
        app->startUp();
        scene = engine::Scene::create();
        engine::Director::shared().runScene(scene);
        // Reading the journal also empties it. Without this call the first test's comparison would
        // include what start-up asked of the host.
        journal();  // the start-up's
    }
    void TearDown() override {
        // The app goes first, while the content root and the host doubles it was started with are
        // still in place.
        app.reset();
        engine::FileAccess::shared().setContentRoot(formerRoot);
        HostDoubleTest::TearDown();
    }

    // Takes the layout because the shop and the skill dialog each have their own. The frame at the
    // end delivers the tap before the next line runs.
    void tap(const engine::WidgetContainer* layout, const char* name) {
        engine::Widget* widget = layout->findWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        // Half the size is the middle in the widget's own coordinates, which is then converted to
        // the world position that a tap needs.
        const engine::Size size = widget->contentSize();
        runner.tap(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
        runner.runFrame();
    }
    // The host reports the purchase as it does on a phone.
    void purchased(const char* productId) {
        jstring id = env()->NewStringUTF(productId);
        bubble_test::callDriver(env(), "purchased", "(Ljava/lang/String;)V", id);
        // Local references otherwise pile up until control returns to Java, and the pack test
        // calls this in a loop.
        env()->DeleteLocalRef(id);
    }
    int coins() const {
        return GlobalData::sharedGlobalData()->GetUserGold();
    }

    engine::HeadlessRunner runner;
    testing_support::TempFolder settings;
    std::unique_ptr<AppEntry> app;
    std::string formerRoot;
    engine::Scene* scene = nullptr;
#endif
};

#ifdef BUBBLE_HAVE_JNI

TEST_F(ShopHost, EachPackAsksForItsProductOnceAndTheHostsAnswerCreditsIt) {
    const std::vector<SHOPCONFIG>& packs = UiConfig::getInstance()->shop;
    // Buttons, product ids and coin amounts are matched by index alone, so the two tables must be
    // equally long.
    ASSERT_EQ(packs.size(), std::size(kCoinPacks));
    for (std::size_t k = 0; k < packs.size(); ++k) {
        SCOPED_TRACE(kCoinPacks[k].productId);
        // Each pack gets a shop of its own, because choosing a pack closes the shop.
        ShopGame* shop = ShopGame::create();
        ASSERT_NE(shop, nullptr);
        scene->addChild(shop);
        runner.runSeconds(0.5);
        // A second tap while the shop closes asks nothing more.
        tap(shop->getLayout(), ShopGame::kPackButtons[k]);
        tap(shop->getLayout(), ShopGame::kPackButtons[k]);
        // Exactly one entry is expected for both taps, and it must carry the product id at the
        // button's own index.
        EXPECT_EQ(journal(), std::vector<std::string>{std::string("callLaunchPurchaseFlow(") +
                                                      kCoinPacks[k].productId + ")"});
        runner.runSeconds(0.5);
        // Taken after the purchase flow was asked for, so the difference below comes from the
        // host's answer alone.
        const int before = coins();
        purchased(kCoinPacks[k].productId);
        EXPECT_EQ(coins(), before + packs[k].goldnumber);
        const std::string event = kCoinPacks[k].event;
        // The event name is sent twice, as the first and the second argument, with a count of 1.
        // Nothing else may reach the host for one credit.
        EXPECT_EQ(journal(), std::vector<std::string>{"onEvent(" + event + ", " + event + ", 1)"});
    }
    const int before = coins();
    // An id that matches no pack must change nothing: no coins, and no event sent to the host.
    purchased("com.velmaroot.coins0");
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(journal().empty());
}

// An empty journal at the end shows that closing neither starts a purchase nor sends an event.
TEST_F(ShopHost, TheCloseButtonAsksTheHostNothing) {
    ShopGame* shop = ShopGame::create();
    ASSERT_NE(shop, nullptr);
    scene->addChild(shop);
    runner.runSeconds(0.5);
    tap(shop->getLayout(), "buy_btn_close");
    runner.runSeconds(0.5);
    EXPECT_TRUE(journal().empty());
}

TEST_F(ShopHost, TheSkillDialogShowsTheCoinsOfAPackBoughtFromIt) {
    // A starting amount other than zero shows that the pack is added to the coins and does not
    // replace them.
    GlobalData::sharedGlobalData()->SetUserGold(40);
    BuyTool* dialog = BuyTool::create();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    runner.runSeconds(0.5);
    tap(dialog->getLayout(), "btn_coins");
    runner.runSeconds(0.5);
    ShopGame* shop = nullptr;
    // The dialog opens the shop as its own child, so the search goes through the dialog and not
    // the scene.
    for (engine::Node* child : dialog->children()) {
        if (!shop) shop = dynamic_cast<ShopGame*>(child);
    }
    ASSERT_NE(shop, nullptr);
    tap(shop->getLayout(), "btn_buy_0.99");
    runner.runSeconds(0.5);
    EXPECT_EQ(journal(), std::vector<std::string>{"callLaunchPurchaseFlow(com.velmaroot.coins1)"});

    // The answer comes after the shop was given time to close, so the dialog has to pick up the
    // credit itself.
    purchased("com.velmaroot.coins1");
    runner.runSeconds(0.5);
    auto* label = dialog->getLayout()->find<engine::DigitLabelWidget>("AtlasLabel_coins");
    ASSERT_NE(label, nullptr);
    // The 0.99 button, the product coins1 and the entry at index 0 are the same pack, so the label
    // reads 40 plus that entry's coins.
    EXPECT_EQ(label->text(), std::to_string(40 + UiConfig::getInstance()->shop.at(0).goldnumber));
    EXPECT_TRUE(dialog->getLayout()->rootWidget()->isVisible());
}

#endif

// Stands outside the #ifdef, so the suite still has a test in builds where the JNI ones are not
// compiled.
TEST_F(ShopHost, SkippedWithoutJdk) {}

}  // namespace
}  // namespace game
