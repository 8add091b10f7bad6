#pragma once
// The referee of the grid. Once per frame, right after the world's step, the map layer runs
// `update`, which works through the contact listener's lists in a fixed order: the special
// bubbles' rules, the fixing of the shot in the cell the listener chose, the match of three or
// more bubbles of one catalogue key, the fall of every bubble no longer hanging from row 0, and
// the bottom collector's jars, furballs and sounds. It also runs the end of a level: the
// completion sequence with its bonus throws, and the wait for the board to rest after the last
// shot, before the HUD gives its verdict.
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
#include "game/core/contact_listener.h"
#include "game/core/fall_check.h"
#include "game/core/grid.h"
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
    void checkGameOver() override;
    void completiong() override;
    void checkRoundBall(Bubble* bubble) override;
    bool checkLightningBall(Bubble* bubble) override;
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
    void clerReadyBubble();

    // The frame's passes, in the order `update` runs them.
    void disposeKongqiBall();
    void disposeGemBall();
    void disposeShanDianBall();
    bool disposeHeiDongBall();  // true when it handled a contact: no fixation this frame
    void disposeContactBall();
    void disposeHuoQiuBall();
    void disposeZhaDanBall();
    void disposeCaiQiuBall();
    void disposeGatherBall();
    // A falling bubble or bonus throw whose body went to sleep outside every jar (wedged between
    // a furball and a rim) would keep the board from resting and the level from ending: it
    // leaves unscored.
    void disposeStuckFallingBalls();
    void disposeMaoQiuBall();
    void disposeMusic();

    // Gems next to a settled bubble, and clouds around a bubble.
    void checkGroundGem(Bubble* bubble);
    void disposeGemBall(Bubble* gem, Bubble* bubble);
    void checkRoundYunDuo(Bubble* bubble);

    // The end of a level.
    void throwBubble();
    void checkUpdate(float dt);
    void checkThrowBubbleUpdate(float dt);
    void checkGameOverUpdate(float dt);

    // A one-shot effect armature has played through: it goes.
    static void NewBubbleCallback(engine::Armature* armature);

    // The completion sequence has passed its wait for shots in flight.
    bool getCompleted() const { return completed_; }

private:
    // Walks the list's contacts in order until `handle` answers true, skipping contacts that
    // left the list meanwhile (their body went), then empties the list.
    void consume(ContactListener::List& list, const std::function<bool(const Contact&)>& handle);
    void fallCheck();
    // A rainbow or bomb shot that reached the ceiling bursts in its cell without hanging there.
    void burstUnderCeiling(const BUBBLE_DATA& data, RowCol cell, bool rainbow);
    // A cell's centre in the bubble layer, which the scrolling shifts by the offset.
    engine::Vec2 cellInLayer(RowCol cell) const;
    // Both bubbles of a contact, the fired one (out of the grid) first, when one is fired and
    // the other answers `wanted`.
    static bool firedAndOther(const Contact& contact, bool (*wanted)(const Bubble*), Bubble*& fired,
                              Bubble*& other);
    // The skill shot of a contact: the bubble out of the grid, fixture B's when both are.
    static void skillAndOther(const Contact& contact, Bubble*& skill, Bubble*& other);
    // A one-shot effect armature at `position` in `parent`, gone when it has played.
    static void playEffect(const char* name, const char* movement, engine::Node* parent,
                           engine::Vec2 position, int zOrder);
    // A falling bubble's body has gone to sleep: the world's bodies tell, as most frames none has,
    // without a walk over the whole bubble layer.
    bool anyFallingBubbleAtRest() const;
    // Any bubble body's bubble moving, waiting for its removal or removing; `showAll` also makes
    // every one of them visible (the end of the bonus throws).
    bool anyBubbleBusy(bool showAll) const;

    MapLayer* map_ = nullptr;
    b2World* world_ = nullptr;
    ContactListener* contactListener_ = nullptr;
    FallCheck fallCheck_;
    int comboCount_ = 0;
    // The completion sequence has been asked for: from then on it alone ends the level, with the
    // verdict after its bonus throws.
    bool completionBegun_ = false;
    bool completed_ = false;
};

}  // namespace game
