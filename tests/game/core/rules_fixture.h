#pragma once
// The game scene with its rules and its bottom collector on the fixture levels.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

#include "engine/armature/armature_store.h"
#include "game/core/down_layer.h"
#include "game/core/remove_logic.h"
#include "tests/game/core/shooter_fixture.h"

namespace game {

class RulesScenario : public ShooterScenario {
protected:
    void SetUp() override {
        ShooterScenario::SetUp();
        engine::ArmatureStore::shared().addFile("Arm/effects.json");
        engine::ArmatureStore::shared().addFile("Arm/collector.json");
        RemoveLogic::useAsRules();
    }

    void TearDown() override {
        MapLayer::setRulesFactory(nullptr);
        ShooterScenario::TearDown();
    }

    // Starts the level and waits until the launcher is ready.
    void play(int level) {
        start(level);
        ASSERT_TRUE(runUntilReady());
        rules = dynamic_cast<RemoveLogic*>(map->rules());
        bottom = dynamic_cast<DownLayer*>(map->collector());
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
    bool fireUp(float dx = 0) { return fireAt({slot(ReadySlot::Firing).x + dx, 1100}); }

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

    // Furballs in the collector's slots.
    int furballs() const {
        int count = 0;
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot)
            count += bottom->maoQiuAt(slot) != nullptr;
        return count;
    }
    // Bubbles that went into a jar.
    int jarred() const {
        return static_cast<int>(std::count(hud->sounds.begin(), hud->sounds.end(), "bucket"));
    }

    RemoveLogic* rules = nullptr;
    DownLayer* bottom = nullptr;
    engine::RefPtr<Bubble> shot;
};

}  // namespace game
