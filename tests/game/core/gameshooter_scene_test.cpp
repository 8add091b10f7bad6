// The game scene and the frame step of the map layer on the headless runner.

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/picture_node.h"
#include "sdk/umeng/stand_in_record.h"
#include "tests/game/core/shooter_fixture.h"

namespace game {
namespace {

using engine::Vec2;

// Box2D works in metres, so this is metres per second. At the 32 points per metre used in these
// tests, a speed of 50 is 1600 points per second.
float speedOf(const b2Body* body) {
    return body->GetLinearVelocity().Length();
}

TEST_F(ShooterScenario, SceneBuildsWorldHudAndMapAndRelaysTheFrame) {
    // Set to true beforehand, so the false expected further down can only come from starting the
    // scene.
    UserData::sharedUserData()->setIsYingdaoEnd(true);
    start(1);
    EXPECT_EQ(game->tag(), kTagGameScene);
    EXPECT_EQ(hud->tag(), kTagHud);
    EXPECT_EQ(hud->children().front(), map);
    EXPECT_EQ(map->hud(), hud);
    EXPECT_EQ(game->world()->GetGravity(), b2Vec2(0, -15));
    EXPECT_TRUE(game->world()->GetAllowSleeping());
    EXPECT_TRUE(game->world()->GetContinuousPhysics());
    EXPECT_FALSE(UserData::sharedUserData()->getIsYingdaoEnd());
    // The background covers the visible area exactly.
    const auto* background = dynamic_cast<engine::PictureNode*>(game->children().front());
    ASSERT_NE(background, nullptr);
    // The content size leaves the node's own scale out, so size times scale gives the area the
    // picture really covers.
    EXPECT_FLOAT_EQ(background->contentSize().width * background->scaleX(), 720);
    EXPECT_FLOAT_EQ(background->contentSize().height * background->scaleY(), 1280);
    runner.press(engine::Key::Back);
    runner.runFrame();
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/btn.wav"});
    EXPECT_EQ(hud->backKeys, 1);
}

TEST_F(ShooterScenario, SceneOfALevelReportsItsStartAndHoldsTheGameScene) {
    // The record is static and outlives a single test. Without clearing it, a startLevel call left
    // by an earlier test could satisfy the search at the end.
    umeng::StandInRecord::clear();
    // The level goes in through the shared user data because scene() takes no argument. The same 3
    // must come out of the layer and, as text, in the recorded call.
    UserData::sharedUserData()->curLevel = 3;
    engine::Scene* level = GameshooterScene::scene();
    ASSERT_EQ(level->childCount(), 1u);
    const auto* layer = dynamic_cast<GameshooterScene*>(level->children().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->level(), 3);
    const auto& calls = umeng::StandInRecord::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "startLevel(\"3\")"), calls.end());
}

TEST_F(ShooterScenario, WithoutHudTheSceneRunsTheMapLayerItself) {
    // The factory has to be cleared before start, which builds the scene.
    GameshooterScene::setHudFactory(nullptr);
    start(1);
    EXPECT_EQ(game->hudLayer(), nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->parent(), game);
    ASSERT_TRUE(runUntilReady());
    // Shots are not counted without a HUD, but the launcher fires and reloads.
    Bubble* shot = map->getShootingBubble();
    runner.tap(onScreen(slot(ReadySlot::Firing) + Vec2(0, 400)));
    runner.runFrame();
    EXPECT_TRUE(shot->getIsShootBubble());
    // The pointer was taken before the tap, so a different shooting bubble now means the launcher
    // has loaded the next one.
    EXPECT_NE(map->getShootingBubble(), shot);
}

TEST_F(ShooterScenario, PermanentBodiesOfTheLevel) {
    start(1, 2);
    const b2Body* ceiling = map->ceilingBody();
    ASSERT_NE(ceiling, nullptr);
    EXPECT_EQ(nodeOf(ceiling)->tag(), kTagCeiling);
    // Body positions are in metres: the middle of the 720-point field, 360 points, is 11.25.
    EXPECT_FLOAT_EQ(ceiling->GetPosition().x, 360.0f / 32);
    // Welded to the grid anchor: it follows the scrolling.
    ASSERT_NE(ceiling->GetJointList(), nullptr);
    // A joint edge names the body at its far end, so this shows what the ceiling hangs from.
    EXPECT_EQ(ceiling->GetJointList()->other, map->gridAnchorBody());
    for (const b2Body* anchor : {map->gridAnchorBody(), map->readyAnchorBody()}) {
        EXPECT_EQ(anchor->GetType(), b2_kinematicBody);
        EXPECT_FALSE(anchor->IsSleepingAllowed());
        EXPECT_TRUE(anchor->GetFixtureList()->IsSensor());
        // Box2D never lets two fixtures that share a negative group index collide, whatever their
        // category and mask bits say.
        EXPECT_EQ(anchor->GetFixtureList()->GetFilterData().groupIndex, -1);
    }
    // The walls came with the end of the (empty) opening scroll.
    const b2Body* bounds = map->boundsBody();
    ASSERT_NE(bounds, nullptr);
    int walls = 0;
    for (const b2Fixture* f = bounds->GetFixtureList(); f; f = f->GetNext()) {
        // Only fixtures that carry a marker node are walls. The bounds body may hold others, which
        // are passed over, not failed.
        if (const engine::Node* marker = nodeOf(f)) {
            EXPECT_EQ(marker->tag(), kTagWall);
            ++walls;
        }
    }
    EXPECT_EQ(walls, 2);
}

TEST_F(ShooterScenario, WideScreenCentresTheFieldAndDarkensTheMargins) {
    useWideScreen();
    start(1);
    ASSERT_TRUE(runUntilReady());  // the wider screen's band is higher: a short opening scroll
    // The 720-point field sits between two margins of 180, which makes a screen 1080 points wide.
    // The map layer is shifted by one margin, so positions inside it need no change.
    EXPECT_FLOAT_EQ(map->position().x, 180);
    EXPECT_FLOAT_EQ(map->playFieldWidth(), 720);
    int margins = 0;
    for (engine::Node* child : game->children()) {
        if (auto* shade = dynamic_cast<engine::ColorLayer*>(child)) {
            EXPECT_EQ(shade->zOrder(), 1);
            EXPECT_FLOAT_EQ(shade->contentSize().width, 180);
            EXPECT_EQ(shade->color(), (engine::Color3{0, 0, 0}));
            ++margins;
        }
    }
    EXPECT_EQ(margins, 2);
    float rightmost = 0;
    for (const b2Fixture* f = map->boundsBody()->GetFixtureList(); f; f = f->GetNext()) {
        if (!nodeOf(f)) continue;
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        // Wall ends are in metres relative to the body, and times 32 gives points. The right wall
        // is expected at 720, the field's own width, not at 900, where it appears on the screen.
        rightmost = std::max(rightmost, edge->m_vertex1.x * 32);
    }
    EXPECT_FLOAT_EQ(rightmost, 720);
    EXPECT_FLOAT_EQ(map->shooter()->position().x, 360);
}

TEST_F(ShooterScenario, ZeroTimeStepMovesNothing) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    runner.runSeconds(1);
    // Holds body position and node position side by side, in the order of the world's body list.
    // The second walk pairs entries by index, so it relies on the update neither adding nor
    // removing a body.
    std::vector<std::pair<b2Vec2, Vec2>> before;
    for (const b2Body* body = map->world()->GetBodyList(); body; body = body->GetNext()) {
        if (nodeOf(body)) before.push_back({body->GetPosition(), nodeOf(body)->position()});
    }
    // Called directly, not through the runner, so that the step is exactly zero and no other part
    // of a frame can move a node.
    map->update(0);
    std::size_t i = 0;
    for (const b2Body* body = map->world()->GetBodyList(); body; body = body->GetNext()) {
        if (!nodeOf(body)) continue;
        // Stops before reading past the snapshot if bodies have appeared. The count after the loop
        // catches the opposite case, bodies that have gone.
        ASSERT_LT(i, before.size());
        EXPECT_EQ(body->GetPosition(), before[i].first);
        EXPECT_EQ(nodeOf(body)->position(), before[i].second);
        ++i;
    }
    EXPECT_EQ(i, before.size());
}

TEST_F(ShooterScenario, NodeMovingToItsSlotIsNotPulledBackToItsBody) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    // Two loose bubbles out of the grid; one runs a move tagged as a slot move.
    auto loose = [this](Vec2 where) {
        Bubble* bubble =
            Bubble::create(BubbleData::SharedBubbleDate()->GetBubbleDateByKey("red"), map);
        bubble->initBody(map->world(), map->readyAnchorBody(), kNotInGrid, false,
                         ReadySlot::Waiting);
        map->addChild(bubble, kZReadyBubble);
        // Only the node is placed here, after the body was made. The next frame then shows whether
        // the node keeps this place or takes over the body's.
        bubble->armature()->setPosition(where);
        return bubble;
    };
    Bubble* moving = loose({100, 500});
    Bubble* still = loose({100, 500});
    // The action is built in a lambda called on the spot, because the tag must be set before the
    // action starts. A delay moves nothing itself, and its one second outlasts the single frame
    // run below.
    moving->armature()->runAction([] {
        auto* wait = engine::DelayTime::create(1);
        wait->setTag(kActionTagReadyMove);
        return wait;
    }());
    runner.runFrame();
    EXPECT_EQ(moving->armature()->position(), Vec2(100, 500));
    EXPECT_EQ(still->armature()->position(), toPoints(still->GetBody()->GetPosition()));
}

TEST_F(ShooterScenario, ShotPastTheTopIsRemovedAWaitingBubbleStays) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    // Counted references keep both bubbles alive, since the shot loses its parent during the test
    // and is still questioned afterwards.
    engine::RefPtr<Bubble> shot = map->getShootingBubble();
    engine::RefPtr<Bubble> waiting = map->getNextBubble();
    runner.tap(slot(ReadySlot::Firing) + Vec2(0, 300));
    runner.runFrame();
    ASSERT_TRUE(shot->getIsMoving());
    // Above the ceiling, more than 50 points past the top of the field.
    shot->GetBody()->SetTransform(toMetres({600, 1400}), 0);
    // The joint goes first, or it would drag the body back towards its anchor. Both bubbles are
    // then at height 1400, 120 points above the 1280-point field, so only their state can explain
    // the different outcome.
    waiting->removeJoint();
    waiting->GetBody()->SetTransform(toMetres({100, 1400}), 0);
    runner.runFrames(2);
    EXPECT_EQ(shot->parent(), nullptr);
    EXPECT_TRUE(shot->getIsRemoving());
    EXPECT_EQ(shot->GetBody(), nullptr);
    EXPECT_NE(waiting->parent(), nullptr);
}

TEST_F(ShooterScenario, ShotKeepsItsSpeedAfterAWallBounce) {
    start(6);
    ASSERT_TRUE(runUntilReady());
    Bubble* shot = map->getShootingBubble();
    // Measured from the firing slot, the tap lies about 48 degrees above the horizontal.
    runner.tap(slot(ReadySlot::Firing) + Vec2(-320, 356));  // up and to the left, steep enough
    runner.runFrame();
    b2Body* body = shot->GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(speedOf(body), 50, 1e-3);
    EXPECT_LT(body->GetLinearVelocity().x, 0);
    // Limits the wait to 120 frames, so a shot that never turns round cannot hang the test. The
    // assertion after the loop tells a real bounce from running out of frames.
    int frames = 0;
    while (body->GetLinearVelocity().x < 0 && frames++ < 120) runner.runFrame();
    ASSERT_GT(body->GetLinearVelocity().x, 0) << "no bounce";
    EXPECT_FALSE(shot->getIsCollision());  // a wall is not a first touch
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(speedOf(body), 50, 1e-3);
        // The world has a gravity of -15, which would change the shot's speed at every step. A
        // scale of zero keeps the flight straight and the speed at 50.
        EXPECT_EQ(body->GetGravityScale(), 0);
        runner.runFrame();
    }
}

}  // namespace
}  // namespace game
