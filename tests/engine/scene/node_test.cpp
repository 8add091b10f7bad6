/*
 * Tests nodes at two levels. The order, removal and coordinate cases build small trees under a
 * RefPtr root, with no scene and no frames. The others attach nodes to a headless scene, step time
 * with runner where needed, and check what the callbacks wrote into local variables. Those
 * callbacks hold references or pointers to the locals, so they must not run once the test body has
 * returned.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "support/headless_scene.h"

namespace engine {
namespace {

// Writes a space after each tag, the last one too, which is why the expected strings end in a
// space.
std::string tagsOf(const Node* parent) {
    std::string out;
    for (const Node* child : parent->children()) out += std::to_string(child->tag()) + " ";
    return out;
}

// Hands out a bare pointer: a caller that needs the node later adds it to a parent or wraps it in
// a RefPtr.
Node* tagged(int tag) {
    Node* n = Node::create();
    n->setTag(tag);
    return n;
}

TEST(NodeTree, ChildrenAreOrderedByZThenArrival) {
    RefPtr<Node> root = Node::create();
    root->addChild(tagged(1), 0);
    root->addChild(tagged(2), -1);
    root->addChild(tagged(3), 0);
    root->addChild(tagged(4), 5);
    root->addChild(tagged(5), -1);
    // Z -1 holds 2 and 5, z 0 holds 1 and 3, z 5 holds 4; equals keep the order in which they were
    // added.
    EXPECT_EQ(tagsOf(root.get()), "2 5 1 3 4 ");

    // Every change of the children counts, a move in the order too (a watcher relies on it).
    unsigned long changes = root->childChanges();
    root->reorderChild(root->childByTag(1), 0);  // goes behind its equals, as if new
    EXPECT_EQ(tagsOf(root.get()), "2 5 3 1 4 ");
    EXPECT_GT(root->childChanges(), changes);
    changes = root->childChanges();
    // The change is made on the child, yet the parent must re-sort and count it: -2 is below the
    // -1 of 2 and 5, so 4 moves to the front.
    root->childByTag(4)->setZOrder(-2);
    EXPECT_EQ(tagsOf(root.get()), "4 2 5 3 1 ");
    EXPECT_GT(root->childChanges(), changes);
    changes = root->childChanges();
    root->removeChildByTag(3, true);
    EXPECT_GT(root->childChanges(), changes);
    changes = root->childChanges();
    root->removeChild(tagged(6), true);  // not a child: nothing changes
    EXPECT_EQ(root->childChanges(), changes);
    EXPECT_EQ(root->childByTag(99), nullptr);
}

TEST(NodeTree, RemovalWithOrWithoutCleanup) {
    RefPtr<Node> root = Node::create();
    // This reference keeps the node alive through both removals, so its actions can still be
    // counted afterwards.
    RefPtr<Node> kept = tagged(1);
    root->addChild(kept.get());
    kept->runAction(MoveBy::create(1, {1, 0}));
    root->removeChild(kept.get(), false);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->runningActionCount(), 1u);
    root->addChild(kept.get());
    root->removeChildByTag(1, true);
    EXPECT_EQ(kept->runningActionCount(), 0u);
    EXPECT_EQ(root->childCount(), 0u);
}

TEST(NodeSpace, WorldAndNodeConversionsFollowPositionAnchorScaleAndClockwiseRotation) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90);  // clockwise: the child's +x points down the screen
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setScale(2);
    child->setPosition(10, 0);
    parent->addChild(child);

    // The anchor point lands on the child's position, (10, 0) in the parent's space, whatever the
    // scale. The parent's clockwise quarter turn makes that (0, -10), and its position (100, 200)
    // brings it to (100, 190).
    const Vec2 world = child->convertToWorldSpace({20, 10});  // the child's anchor point
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 190, 1e-4);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    const Rect box = child->boundingBox();  // in the parent's space: 80 x 40 around (10, 0)
    EXPECT_NEAR(box.origin.x, -30, 1e-4);
    EXPECT_NEAR(box.origin.y, -20, 1e-4);
    EXPECT_NEAR(box.size.width, 80, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);

    child->setRotation(90);
    // The box stays aligned to the parent's axes, so a quarter turn swaps its sides from 80 x 40
    // to 40 x 80.
    const Rect turned = child->boundingBox();
    EXPECT_NEAR(turned.size.width, 40, 1e-4);
    EXPECT_NEAR(turned.size.height, 80, 1e-4);
}

// Each hook writes its line before calling the base, which passes the call on to the children; the
// other way round, a child's line would precede its parent's. The journal is borrowed and used
// unchecked, so it must outlive the node's stay in the scene.
struct StageNode : Node {
    static StageNode* create(std::vector<std::string>& journal, std::string name) {
        StageNode* n = make<StageNode>();
        n->journal = &journal;
        n->label = std::move(name);
        return n;
    }
    void onEnter() override {
        journal->push_back(label + ":enter");
        Node::onEnter();
    }
    void onEntryTransitionFinished() override {
        journal->push_back(label + ":entered");
        Node::onEntryTransitionFinished();
    }
    void onExit() override {
        journal->push_back(label + ":exit");
        Node::onExit();
    }
    std::vector<std::string>* journal = nullptr;
    std::string label;
};

class NodeInScene : public testing_support::HeadlessScene {};

TEST_F(NodeInScene, EnterAndExitReachTheWholeSubtreeParentFirst) {
    std::vector<std::string> journal;
    StageNode* parent = StageNode::create(journal, "parent");
    parent->addChild(StageNode::create(journal, "child"));
    scene->addChild(parent);
    parent->removeFromParent();
    // Entering takes two passes: the whole subtree gets enter before the parent gets entered.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:enter", "child:enter", "parent:entered",
                                                 "child:entered", "parent:exit", "child:exit"}));
}

// A node whose update runs a scripted change of the tree.
struct Scripted : Node {
    static Scripted* create(std::function<void(Scripted*)> script) {
        Scripted* n = make<Scripted>();
        n->script = std::move(script);
        n->scheduleUpdate();
        return n;
    }
    void update(float) override {
        ++updates;
        // An empty script is allowed, as for a node that is there just to be removed. The call
        // comes last because the script may remove this very node.
        if (script) script(this);
    }
    std::function<void(Scripted*)> script;
    int updates = 0;
};

// Moves made by hand and by actions reach the watcher, then the node's end; a node told to
// forget its watcher tells it nothing more.
TEST_F(NodeInScene, AWatcherHearsOfEveryMoveAndOfTheEnd) {
    struct Log : NodeWatcher {
        void nodeMoved(Node& node) override { lines.push_back("moved " + node.name()); }
        void nodeGone(Node& node) override { lines.push_back("gone " + node.name()); }
        std::vector<std::string> lines;
    } log;
    Node* watched = Node::create();
    Node* forgotten = Node::create();
    watched->setName("a");
    forgotten->setName("b");
    watched->setWatcher(&log);
    forgotten->setWatcher(&log);
    forgotten->setWatcher(nullptr);
    scene->addChild(watched);
    scene->addChild(forgotten);
    watched->setPosition(1, 2);
    forgotten->setPosition(1, 2);
    // Lasts a single frame of 1/60 s, so the one runFrame below is enough for the move to be
    // reported.
    watched->runAction(MoveTo::create(1.0f / 60, Vec2(3, 4)));
    runner.runFrame();
    scene->removeChild(watched);
    scene->removeChild(forgotten);
    // Gives the removed nodes a further frame to be let go before the end is looked for.
    runner.runFrame();
    // Guards the indexing below; it asks for at least three lines, so further move reports from
    // the action do no harm.
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines.front(), "moved a");
    EXPECT_EQ(log.lines[1], "moved a");  // the action's step
    EXPECT_EQ(log.lines.back(), "gone a");
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "gone a"), 1);
}

TEST_F(NodeInScene, TheTreeMayChangeFromInsideUpdates) {
    Scripted* victim = Scripted::create(nullptr);
    Scripted* killer = Scripted::create([&](Scripted* self) {
        if (victim) victim->removeFromParent();  // a sibling not yet updated this frame
        victim = nullptr;
        // The parent must be read before the node removes itself, since removal clears it. The
        // newcomer takes itself out on its own first update, within the three frames run below.
        self->parent()->addChild(Scripted::create([](Scripted* s) { s->removeFromParent(); }));
        self->removeFromParent();  // and itself, dropping the last reference
    });
    scene->addChild(killer);
    scene->addChild(victim);
    runner.runFrames(3);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(NodeInScene, RemovingAParentFromAChildsTimerIsSafe) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->schedule("t", [&](float) {
        ++calls;
        parent->removeFromParent();
    });
    // Never finishes by itself, so it is still running when the timer removes the parent.
    child->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    runner.runFrames(5);
    // Five frames ran but the timer fired once: removing the parent also ended the timers of its
    // child.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(NodeInScene, PausedNodesKeepTheirActionsAndTimersWaiting) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule("t", [&](float) { ++calls; });
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    node->pause();
    runner.runFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    node->resume();
    // The move needs 0.5 s, or 30 frames, at one unit each. Had the ten paused frames counted,
    // there would be 40 calls instead of 30.
    runner.runFrames(30);
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(node->position(), Vec2(30, 0));
}

}  // namespace
}  // namespace engine
