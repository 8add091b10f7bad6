#pragma once
// The referee of the grid. Once per frame, right after the world's step, the map layer runs
// `update`, which works through the contact listener's lists in a fixed order: the special
// bubbles' rules (`BubbleKindPasses`), the fixing of the shot in the cell the listener chose, the
// match of three or more bubbles of one catalogue key, the fall of every bubble no longer hanging
// from row 0, and the bottom collector's jars, furballs and sounds (`CollectorPasses`). It also
// runs the end of a level (`LevelEnding`): the completion sequence with its bonus throws, and the
// wait for the board to rest after the last shot, before the HUD gives its verdict.
//
// Every pass empties its list when it is done, whether or not a contact led to anything, so a
// contact is acted on at most once, in the frame of the step that recorded it. A pass that takes
// a bubble out of the world drops that bubble's other contacts with its body (the map layer's
// destruction listener), and the pass skips them.
//
// The map layer makes them through its rules factory; `useAsRules` installs this class there.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <box2d/box2d.h>

#include <functional>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/scene/node.h"
#include "game/core/bubble_kind_passes.h"
#include "game/core/collector_passes.h"
#include "game/core/contact_listener.h"
#include "game/core/fall_check.h"
#include "game/core/grid.h"
#include "game/core/level_ending.h"
#include "game/core/shot_rules.h"
#include "game/data/bubble_data.h"

namespace game {

class Bubble;
class MapLayer;

class RemoveLogic : public engine::Node, public ShotRules {
public:
    static constexpr float kCompletionRetry = 0.5f;  // a bubble still flew at completion
    static constexpr float kThrowInterval = 0.2f;
    static constexpr float kRestPoll = 0.5f;
    static constexpr int kTagGlowEnd = 76532;

    // Null when `map` is null. The rules add themselves as a child of the map layer.
    static RemoveLogic* create(MapLayer* map);
    // Every map layer made from now on creates these rules.
    static void useAsRules();
    virtual bool Init(MapLayer* map);

    // ShotRules.
    void update(float dt) override;
    void checkGameOver() override { ending_.checkGameOver(); }
    void completiong() override { ending_.completiong(); }
    void checkRoundBall(Bubble* bubble) override { kinds_.checkRoundBall(bubble); }
    bool checkLightningBall(Bubble* bubble) override { return kinds_.checkLightningBall(bubble); }
    std::vector<RowCol> checkFallBubble() override;
    void FallBubble(const std::vector<RowCol>& cells) override;
    int getComboCount() const override { return comboCount_; }

    // The bubble whose armature the fixture's body carries, or none.
    static Bubble* getBubbleByFixture(b2Fixture* fixture);

    // Common operations of every rule.
    void removeBubble(Bubble* bubble);
    void clearBubble(const std::vector<RowCol>& cells);
    std::vector<RowCol> findSameBubble(Bubble* bubble) const;
    std::vector<RowCol> findClearBubble(Bubble* bubble) const;
    void execClearBubble(Bubble* bubble);
    // The new grid bubble, or none (and a log line) when the cell is not an empty grid cell.
    Bubble* fixationNewBubble(const BUBBLE_DATA& data, RowCol cell);
    void clerReadyBubble() { ending_.clerReadyBubble(); }

    // The frame's passes, in the order `update` runs them.
    void disposeKongqiBall() { kinds_.disposeKongqiBall(); }
    void disposeGemBall() { kinds_.disposeGemBall(); }
    void disposeShanDianBall() { kinds_.disposeShanDianBall(); }
    // True when it handled a contact: no fixation this frame.
    bool disposeHeiDongBall() { return kinds_.disposeHeiDongBall(); }
    void disposeContactBall();
    void disposeHuoQiuBall() { kinds_.disposeHuoQiuBall(); }
    void disposeZhaDanBall() { kinds_.disposeZhaDanBall(); }
    void disposeCaiQiuBall() { kinds_.disposeCaiQiuBall(); }
    void disposeGatherBall() { collector_.disposeGatherBall(); }
    void disposeStuckFallingBalls() { collector_.disposeStuckFallingBalls(); }
    void disposeMaoQiuBall() { collector_.disposeMaoQiuBall(); }
    void disposeMusic() { collector_.disposeMusic(); }

    // Gems next to a settled bubble, and clouds around a bubble.
    void checkGroundGem(Bubble* bubble) { kinds_.checkGroundGem(bubble); }
    void disposeGemBall(Bubble* gem, Bubble* bubble) { kinds_.disposeGemBall(gem, bubble); }
    void checkRoundYunDuo(Bubble* bubble) { kinds_.checkRoundYunDuo(bubble); }

    // The end of a level.
    void throwBubble() { ending_.throwBubble(); }
    void checkUpdate(float dt) { ending_.checkUpdate(dt); }
    void checkThrowBubbleUpdate(float dt) { ending_.checkThrowBubbleUpdate(dt); }
    void checkGameOverUpdate(float dt) { ending_.checkGameOverUpdate(dt); }

    // A one-shot effect armature has played through: it goes.
    static void NewBubbleCallback(engine::Armature* armature);

    // The completion sequence has passed its wait for shots in flight.
    bool getCompleted() const { return ending_.getCompleted(); }

private:
    // The parts reach the rules' world, map layer, lists and common helpers.
    friend class BubbleKindPasses;
    friend class CollectorPasses;
    friend class LevelEnding;

    // Walks the list's contacts in order until `handle` answers true, skipping contacts that
    // left the list meanwhile (their body went), then empties the list.
    static void consume(ContactListener::List& list,
                        const std::function<bool(const Contact&)>& handle);
    static int tagOf(const engine::Node* node);
    void fallCheck();
    // A rainbow or bomb shot that reached the ceiling bursts in its cell without hanging there.
    void burstUnderCeiling(const BUBBLE_DATA& data, RowCol cell, bool rainbow);
    // A cell's centre in the bubble layer, which the scrolling shifts by the offset.
    engine::Vec2 cellInLayer(RowCol cell) const;
    // A one-shot effect armature at `position` in `parent`, gone when it has played.
    static void playEffect(const char* name, const char* movement, engine::Node* parent,
                           engine::Vec2 position, int zOrder);

    MapLayer* map_ = nullptr;
    b2World* world_ = nullptr;
    ContactListener* contactListener_ = nullptr;
    FallCheck fallCheck_;
    int comboCount_ = 0;
    BubbleKindPasses kinds_{*this};
    LevelEnding ending_{*this};
    CollectorPasses collector_{*this};
};

}  // namespace game
