// The current application and the lifecycle calls the runners make on it.
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_runner.h"

namespace engine {
namespace {

// Logs the lifecycle calls in order. The constructor argument is what didFinishLaunching()
// answers, and launch() passes that answer on to its caller.
class Recorder : public Application {
public:
    explicit Recorder(bool launches = true) : launches_(launches) {}
    bool didFinishLaunching() override {
        calls.push_back("launched");
        return launches_;
    }
    void didEnterBackground() override { calls.push_back("background"); }
    void willEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;

private:
    bool launches_;
};

// The first check needs a process with no application alive; constructing one is enough to make it
// current. Repeating the state the application is already in adds no entry, so five calls to the
// runner leave only three.
TEST(Application, TheRunnerTellsTheCurrentOneEachChangeOnce) {
    EXPECT_FALSE(HeadlessRunner::launch());  // nobody to launch
    Recorder app;
    EXPECT_EQ(Application::current(), &app);
    EXPECT_TRUE(HeadlessRunner::launch());
    HeadlessRunner::toForeground();  // already there
    HeadlessRunner::toBackground();
    HeadlessRunner::toBackground();
    EXPECT_TRUE(app.inBackground());
    HeadlessRunner::toForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launched", "background", "foreground"}));
}

// The inner scope ends the newer application's life, and the older one becomes current again
// without any call.
TEST(Application, ANewerOneIsCurrentUntilItGoes) {
    Recorder first;
    {
        Recorder failing(false);
        EXPECT_EQ(Application::current(), &failing);
        EXPECT_FALSE(HeadlessRunner::launch());
    }
    EXPECT_EQ(Application::current(), &first);
}

}  // namespace
}  // namespace engine
