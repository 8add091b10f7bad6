/*
 * Tests reference-counted lifetime by counting live objects: the test types raise an int of the
 * test when built and lower it when destroyed. An object from make sits in the shared release
 * pool, so the pool has to be drained before the count shows who else holds a reference.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include "engine/base/release_pool.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

struct Counted : Ref {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};

TEST(Ref, TheReleasePoolFreesWhatNobodyTookAndKeepsWhatWasRetained) {
    int alive = 0;
    Counted* dropped = make<Counted>(alive);
    Counted* kept = make<Counted>(alive);
    kept->retain();
    EXPECT_TRUE(ReleasePool::shared().contains(dropped));
    // From here on dropped dangles, while kept lives on the reference taken by retain.
    ReleasePool::shared().drain();
    EXPECT_EQ(alive, 1);
    kept->release();
    EXPECT_EQ(alive, 0);
    (void)dropped;
}

struct CountedNode : Node {
    explicit CountedNode(int& alive) : alive(alive) { ++alive; }
    ~CountedNode() override { --alive; }
    int& alive;
};

TEST(Ref, ParentsOwnTheirChildrenAndTakeThemAlong) {
    int alive = 0;
    RefPtr<Node> parent = make<CountedNode>(alive);
    parent->addChild(make<CountedNode>(alive));
    ReleasePool::shared().drain();
    EXPECT_EQ(alive, 2);  // the child lives on its parent's reference alone
    parent->children()[0]->removeFromParent();
    EXPECT_EQ(alive, 1);
    parent->addChild(make<CountedNode>(alive));
    // Without this drain the pool would keep the new child alive past its parent.
    ReleasePool::shared().drain();
    parent = nullptr;
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine
