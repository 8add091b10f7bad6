#pragma once
// The store's dialogs on a running scene of the headless runner, with the game started on the
// shipped content (its layouts, pictures, configuration and sound table) and the saved progress
// in a throw-away folder. `StoreMessageLog` notes the store's messages and whether each came with
// an object (the shop's marker).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/shop/buy_tool.h"
#include "game/shop/shop_game.h"
#include "game/state/coin_packs.h"
#include "game/state/global_data.h"
#include "support/temp_content.h"

namespace game {

// Every message the store posts or hears, in order: the name and whether an object came.
class StoreMessageLog {
public:
    using Entry = std::pair<std::string, bool>;

    StoreMessageLog() : target_(engine::Node::create()) {
        std::vector<std::string> names = {ShopGame::kCloseMessage, BuyTool::kShopOpensMessage,
                                          BuyTool::kClosedMessage};
        for (const CoinPack& pack : kCoinPacks) names.push_back(pack.notification);
        for (const std::string& name : names) {
            engine::NotificationCenter::shared().addObserver(
                target_.get(), name, [this, name](engine::Ref* object) {
                    entries_.push_back({name, object != nullptr});
                });
        }
    }
    ~StoreMessageLog() { engine::NotificationCenter::shared().removeAllObservers(target_.get()); }

    // The entries since the last take.
    std::vector<Entry> take() { return std::exchange(entries_, {}); }

private:
    engine::RefPtr<engine::Node> target_;
    std::vector<Entry> entries_;
};

// The centre of a widget on the screen.
inline engine::Vec2 CentreOf(const engine::Node* widget) {
    const engine::Size size = widget->contentSize();
    return widget->convertToWorldSpace({size.width / 2, size.height / 2});
}

class StoreScenario : public ::testing::Test {
protected:
    explicit StoreScenario(engine::Size frame = {720, 1280}) : runner(frame) {}

    void SetUp() override {
        formerRoot_ = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        engine::AudioPlayer::setCurrent(&audio);
        app = std::make_unique<AppEntry>(LaunchOptions{settings.path()});
        app->startUp();
        scene = engine::Scene::create();
        engine::Director::shared().runScene(scene);
    }
    void TearDown() override {
        app.reset();
        engine::AudioPlayer::setCurrent(nullptr);
        engine::FileAccess::shared().setContentRoot(formerRoot_);
    }

    GlobalData* global() const { return GlobalData::sharedGlobalData(); }

    // Taps the widget of that name in the layout on the next frame, then lets `seconds` pass.
    void tap(const engine::WidgetContainer* layout, const std::string& name, double seconds = 0.5) {
        engine::Widget* widget = layout->findWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        runner.tap(CentreOf(widget));
        runner.runFrame();
        runner.runSeconds(seconds);
    }

    // The effects played since the last look, by name as the sound table gives their files.
    std::vector<std::string> effects() {
        std::vector<std::string> played = audio.effectsPlayed();
        audio.clearCalls();
        return played;
    }

    engine::HeadlessRunner runner;
    engine::HeadlessAudio audio;
    testing_support::TempFolder settings;
    std::unique_ptr<AppEntry> app;
    engine::Scene* scene = nullptr;

private:
    std::string formerRoot_;
};

}  // namespace game
