// The phone's way in: the first start launches the application on the surface's size, a later
// start keeps it and tells the game it is back in front, and the exit takes the game down.
#include "game/app/native_start.h"

#include <gtest/gtest.h>

#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/platform/ui_delegate.h"
#include "tests/support/temp_content.h"

namespace game {
namespace {

TEST(NativeStart, TheFirstStartLaunchesAndALaterOneOnlyComesBackToTheForeground) {
    testing_support::TempFolder settings;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const std::string formerFolder = store.dataFolder();
    store.setDataFolder(settings.path());
    engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    engine::Director& director = engine::Director::shared();

    NativeFrame();  // before the start: nothing to run
    EXPECT_EQ(director.runningScene(), nullptr);
    NativeStart({1080, 1920});
    ASSERT_TRUE(NativeStarted());
    EXPECT_EQ(director.frameSize(), engine::Size(1080, 1920));
    engine::Scene* root = director.runningScene();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->childByTag(screen_tag::kMainScene), nullptr);
    const uint64_t frames = director.frames();
    NativeFrame();
    EXPECT_EQ(director.frames(), frames + 1);

    int comebacks = 0;
    engine::Ref* listener = engine::Node::create();
    listener->retain();
    engine::NotificationCenter::shared().addObserver(listener, "event_come_to_foreground",
                                                     [&](engine::Ref*) { ++comebacks; });
    NativeStart({1080, 1920});  // a new graphics context
    EXPECT_EQ(director.runningScene(), root);
    EXPECT_EQ(comebacks, 1);
    engine::NotificationCenter::shared().removeAllObservers(listener);
    listener->release();

    NativePause();
    EXPECT_FALSE(director.isAnimating());
    NativeResume();
    EXPECT_TRUE(director.isAnimating());

    NativeEnd();
    EXPECT_FALSE(NativeStarted());
    EXPECT_EQ(director.runningScene(), nullptr);
    store.setDataFolder(formerFolder);
    engine::FileAccess::shared().setContentRoot("content");
}

}  // namespace
}  // namespace game
