#pragma once
// The game scene with its rules on the fixture levels, and a bottom collector that records what
// the rules tell it: one jar sensor along the floor that gathers every falling bubble, and a
// furball strip (a sensor) that falling bubbles pass through.

#include <string>
#include <vector>

#include "engine/armature/armature_store.h"
#include "game/core/collector.h"
#include "game/core/remove_logic.h"
#include "tests/game/core/shooter_fixture.h"

namespace game {

// A furball as the rules see it: its body carries a holder node tagged 75682.
class TestFurball : public engine::Node, public Furball {
public:
    void addScore(Bubble* bubble) override { scored.push_back(bubble); }
    std::vector<Bubble*> scored;
};

class TestCollector : public engine::Node, public Collector {
public:
    static constexpr float kJarTop = 60;
    static constexpr float kFurballY = 420;

    static TestCollector* create(MapLayer* map) {
        TestCollector* collector = engine::make<TestCollector>();
        collector->furball = engine::make<TestFurball>();
        collector->addChild(collector->furball);
        engine::Node* jar = engine::Node::create();
        jar->setTag(kTagJarFirst);
        collector->addChild(jar);
        engine::Node* holder = engine::Node::create();
        holder->setTag(kTagFurball);
        collector->furball->addChild(holder);
        sensorStrip(map->world(), jar, kJarTop / 2, kJarTop / 2);
        collector->furballFixture = sensorStrip(map->world(), holder, kFurballY, 5);
        return collector;
    }

    void playTubeBall(int tag) override { tubes.push_back(tag); }
    void addMaoQiu() override { ++added; }
    void deleteMaoQiu() override { ++deleted; }

    TestFurball* furball = nullptr;
    b2Fixture* furballFixture = nullptr;
    std::vector<int> tubes;
    int added = 0, deleted = 0;

private:
    // Across the whole field, touching only falling bubbles (category 0x0004), as the jars do.
    static b2Fixture* sensorStrip(b2World* world, engine::Node* node, float y, float halfHeight) {
        b2BodyDef def;
        def.position = toMetres({360, y});
        def.userData.pointer = userDataOf(node);
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(360 / kWorldPointsPerMetre, halfHeight / kWorldPointsPerMetre);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        fixture.filter.categoryBits = 0x0004;
        fixture.filter.maskBits = 0xFFFD;
        return body->CreateFixture(&fixture);
    }
};

class RulesScenario : public ShooterScenario {
protected:
    void SetUp() override {
        ShooterScenario::SetUp();
        engine::ArmatureStore::shared().addFile("Arm/effects.json");
        MapLayer::setRulesFactory(
            [](MapLayer* map) -> ShotRules* { return RemoveLogic::create(map); });
        MapLayer::setCollectorFactory(
            [](MapLayer* map) -> engine::Node* { return TestCollector::create(map); });
    }

    void TearDown() override {
        MapLayer::setRulesFactory(nullptr);
        MapLayer::setCollectorFactory(nullptr);
        ShooterScenario::TearDown();
    }

    // Starts the level and waits until the launcher is ready.
    void play(int level) {
        start(level);
        ASSERT_TRUE(runUntilReady());
        rules = dynamic_cast<RemoveLogic*>(map->rules());
        bottom = dynamic_cast<TestCollector*>(map->downLayer());
        ASSERT_NE(rules, nullptr);
        ASSERT_NE(bottom, nullptr);
    }

    Bubble* at(int row, int col) const { return map->grid().bubbleAt(row, col); }
    engine::Vec2 centre(int row, int col) const { return map->getPosByRowAndCol(row, col); }

    // Fires the ready bubble at a field point and runs frames until the shot has left play
    // (fixed, swallowed, burnt out or burst); false when it is still in play after `limit`.
    bool fireAt(engine::Vec2 point, int limit = 180) {
        shot = map->getShootingBubble();
        if (!shot) return false;
        runner.tap(onScreen(point));
        for (int i = 0; i < limit; ++i) {
            runner.runFrame();
            if (shot->getIsRemoving() || shot->getIsRemove() || !shot->parent()) return true;
        }
        return false;
    }
    // Straight up from the launcher, a little to the right of the line when `dx` says so.
    bool fireUp(float dx = 0) { return fireAt({slot(1).x + dx, 1100}); }

    // The frame count until `done` answers true (at most `limit`, then -1).
    template <typename Done>
    int framesUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            runner.runFrame();
        }
        return done() ? limit : -1;
    }

    bool leftGrid(const Bubble* bubble) const {
        return !map->grid().isInList(bubble) &&
               at(bubble->getRowIndex(), bubble->getColumnIndex()) != bubble;
    }

    RemoveLogic* rules = nullptr;
    TestCollector* bottom = nullptr;
    engine::RefPtr<Bubble> shot;
};

}  // namespace game
