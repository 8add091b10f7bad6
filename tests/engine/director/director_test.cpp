/*
 * Drives the shared director one frame at a time, without a real window, to pin down when things
 * happen in a frame. The scenes, layers and scheduled callbacks append to a string journal or bump
 * a counter, and the tests compare that record after stepping the runner. The director is one
 * shared object, so stopping, ending or queueing in a test acts on the same instance that the
 * fixture's scene runs in.
 */
#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "support/emulator_limits.h"
#include "support/headless_scene.h"

namespace engine {
namespace {

class DirectorTest : public testing_support::HeadlessScene {};

TEST_F(DirectorTest, DesignResolutionPoliciesGiveTheVisibleSize) {
    // The fixed side keeps its design length and sets the scale; the other side is the frame
    // divided by that scale. For 768x1024 with FixedHeight the scale is 1024 / 1280 = 0.8, so the
    // width becomes 768 / 0.8 = 960.
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
        float scale;
    } cases[] = {
        {{1080, 1920}, ResolutionPolicy::FixedWidth, {720, 1280}, 1.5f},
        {{768, 1024}, ResolutionPolicy::FixedHeight, {960, 1280}, 0.8f},
        {{640, 960}, ResolutionPolicy::FixedHeight, {640.0f * 1280 / 960, 1280}, 0.75f},
        {{800, 1280}, ResolutionPolicy::FixedWidth, {720, 1152}, 800.0f / 720},
        {{1440, 3200}, ResolutionPolicy::FixedWidth, {720, 1600}, 2.0f},
    };
    Director& director = Director::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        director.setFrameSize(c.frame);
        director.setDesignResolution({720, 1280}, c.policy);
        EXPECT_FLOAT_EQ(director.visibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(director.visibleSize().height, c.visible.height);
        EXPECT_EQ(director.windowSize(), director.visibleSize());
        EXPECT_FLOAT_EQ(director.contentScale(), c.scale);
        EXPECT_EQ(director.visibleOrigin(), Vec2(0, 0));
    }
}

struct Watched : Scene {
    static Watched* create(std::vector<std::string>& journal, std::string name) {
        Watched* s = make<Watched>();
        s->journal = &journal;
        s->label = std::move(name);
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        journal->push_back(label + ":enter");
    }
    void onExit() override {
        journal->push_back(label + ":exit");
        Scene::onExit();
    }
    // Not owned, and set only after construction: the vector must outlive the scene's last onExit,
    // which still writes to it.
    std::vector<std::string>* journal;
    std::string label;
};

TEST_F(DirectorTest, AReplacementHappensAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    Watched* next = Watched::create(journal, "next");
    bool sawOldScene = false;
    scene->scheduleOnce(
        "swap",
        [&](float) {
            Director::shared().replaceScene(next);
            // The rest of this frame still belongs to the old scene.
            sawOldScene = Director::shared().runningScene() == scene;
        },
        0);
    runner.runFrame();
    EXPECT_TRUE(sawOldScene);
    EXPECT_EQ(Director::shared().runningScene(), next);
    // The outgoing scene is not a Watched, so its exit leaves no entry here.
    EXPECT_EQ(journal, (std::vector<std::string>{"next:enter"}));
    Director::shared().end();  // before the journal goes
    EXPECT_EQ(journal, (std::vector<std::string>{"next:enter", "next:exit"}));
}

TEST_F(DirectorTest, NothingHappensWhileTheAnimationIsStopped) {
    int updates = 0;
    scene->schedule("count", [&](float) { ++updates; });
    Director& director = Director::shared();
    // Taken as a baseline, so frames counted before this point do not matter.
    const uint64_t before = director.frames();
    director.stopAnimation();
    runner.runFrames(10);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(director.frames(), before);
    director.startAnimation();
    runner.runFrames(2);
    // Exactly two: the ten frames run while stopped are not made up afterwards.
    EXPECT_EQ(updates, 2);
}

// A layer that notes the touches it is given.
struct TouchNoter : Layer {
    explicit TouchNoter(std::vector<std::string>& journal) : journal(&journal) {
        setTouchEnabled(true);
    }
    bool onTouchBegan(const Touch&) override {
        journal->push_back("touch");
        return true;
    }
    std::vector<std::string>* journal;
};

TEST_F(DirectorTest, WorkFromAnotherThreadWaitsForTheNextFrameAndRunsFirstInIt) {
    SKIP_WHERE_THREADS_FAIL();
    Director& director = Director::shared();
    std::vector<std::string> journal;
    scene->addChild(make<TouchNoter>(journal));
    scene->schedule("update", [&](float) { journal.push_back("update"); });
    runner.runFrame();
    // Drops what the first frame logged, so the later comparison covers a single frame.
    journal.clear();

    // Queued before the thread's work, yet expected after it in the journal: the order goes by
    // kind of work, not by arrival.
    director.queueTouch(TouchPhase::Began, 0, {10, 10});
    bool queued = false;
    bool wasMainThread = true;
    std::thread host([&] {
        wasMainThread = director.isMainThread();
        queued = director.runOnMainThread([&] { journal.push_back("first"); }) &&
                 director.runOnMainThread([&] { journal.push_back("second"); });
    });
    // The join makes the two plain bools written by the thread safe to read here, and guarantees
    // both pieces of work are queued before the checks.
    host.join();
    EXPECT_FALSE(wasMainThread);
    EXPECT_TRUE(queued);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director.pendingMainThreadWork(), 2u);

    runner.runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "touch", "update"}));

    // On the main thread the work is done at once.
    EXPECT_TRUE(director.isMainThread());
    director.runOnMainThread([&] { journal.push_back("at once"); });
    EXPECT_EQ(journal.back(), "at once");
    EXPECT_EQ(director.pendingMainThreadWork(), 0u);
}

TEST_F(DirectorTest, QueuedWorkWaitsWhileStoppedAndSurvivesTheEndOfTheScenes) {
    SKIP_WHERE_THREADS_FAIL();
    Director& director = Director::shared();
    int ran = 0;
    // Joined within the statement, so the work is already pending when the animation stops.
    std::thread([&] { director.runOnMainThread([&] { ++ran; }); }).join();
    director.stopAnimation();
    runner.runFrames(3);
    EXPECT_EQ(ran, 0);
    director.startAnimation();
    // No frame has run since the restart, so the work is still queued when the scenes end; the
    // frame under the new scene then runs it once.
    director.end();
    director.runScene(Scene::create());
    runner.runFrame();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine
