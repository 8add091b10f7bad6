#pragma once
// One bubble in every state it passes through: hanging in a grid cell, waiting in the launcher,
// flying, being removed, falling. The node itself stays at its parent's origin; its armature
// (tag 8888, the body's user data) carries the on-screen position in the parent's space.
//
// A bubble owns its body and joints in the world and its armature and overlay as children.
// Grid bubbles are children of the map layer's bubble layer, ready and flying ones of the map
// layer itself. Every operation that needs a body, an armature or an overlay does nothing for
// the missing part.
//
// "The first movement event" of an animation below is the first end of the movement (complete,
// or loop complete for a looping one); its start is not counted, so an animation is seen
// through before the next step.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <box2d/box2d.h>

#include <string>

#include "engine/armature/armature.h"
#include "engine/scene/node.h"
#include "game/core/grid.h"
#include "game/data/bubble_data.h"
#include "game/data/level_data.h"

namespace game {

class MapLayer;

// A flag or number of the bubble with its virtual getter and setter.
#define BUBBLE_PROPERTY(Type, Name, initial) \
public:                                      \
    virtual Type get##Name() const {         \
        return Name##_;                      \
    }                                        \
    virtual void set##Name(Type value) {     \
        Name##_ = value;                     \
        ++stateChanges_;                     \
    }                                        \
                                             \
private:                                     \
    Type Name##_ = initial;

// A flag that says, with the other, whether a grid bubble still holds on to its neighbours:
// each change is told to the grid, as the fall check looks only where something changed.
#define BUBBLE_HOLD_FLAG(Name)           \
public:                                  \
    virtual bool get##Name() const {     \
        return Name##_;                  \
    }                                    \
    virtual void set##Name(bool value) { \
        if (Name##_ == value) return;    \
        Name##_ = value;                 \
        ++stateChanges_;                 \
        holdChanged();                   \
    }                                    \
                                         \
private:                                 \
    bool Name##_ = false;

class Bubble final : public engine::Node {
public:
    // Each returns a new bubble handed to the release pool, or null when `map` is null (or,
    // for a ready bubble, when the level's pool offers nothing to load).
    static Bubble* create(const LEVELDATA& entry, MapLayer* map);
    static Bubble* create(const BUBBLE_DATA& record, MapLayer* map);
    static Bubble* createReadyBubble(MapLayer* map);

    ~Bubble() override;

    virtual bool init(const LEVELDATA& entry, MapLayer* map);
    virtual bool initReadyBubble(MapLayer* map);
    virtual bool init(const BUBBLE_DATA& record, MapLayer* map);

    // Body and joints. Grid callers pass the grid anchor, the cell, true and the waiting slot; the
    // launcher passes the ready anchor, (-1, -1), false and its firing or waiting slot.
    void initBody(b2World* world, b2Body* anchor, RowCol cell, bool isGridBubble, ReadySlot slot);
    void createBody();
    void addJoint(engine::Vec2 position);
    void removeJoint();
    void removeBody();
    void concealBody();
    void showBody();
    // The body back for a bubble already shown (the end of the opening scroll); its armature
    // stays on its cell in the layer, where the next frame's step would put it.
    void showBody2();
    // A grid bubble without a body, hidden, as `concealBody` leaves one: the end of the opening
    // scroll gives no body to a bubble out of range rather than one for a single frame.
    void concealWithoutBody();
    // Shows or hides the armature and its overlay, nothing else: hidden, they sleep, and shown
    // again they are posed as if they had run (the opening scroll's rows out of sight).
    void showLook(bool shown);
    b2Body* GetBody() const { return body_; }
    void setRowColIndex(int row, int col);
    // The map layer's teardown: the world is going, forget the body without touching it.
    void forgetWorld();

    // Animations.
    void playRound();
    void playArmature(const std::string& suffix);
    void playMoving();
    void playHit();
    void playHit01();
    // A black hole's hit: false (and nothing changed) once only one life is left.
    bool reduceLife();
    void changeToHuoQiu();
    void changeToZhaDan();
    void changeToCaiQiu();
    void changeBaoshiColor(int colorIndex);
    void addFunction();
    void removeYunduo();

    // Leaving the game.
    void removeBubble();
    void removeBubbleCallback();
    void removeBubble2();
    void removeHuoQiu();
    void removeZhaDan();
    void removeCaiQiu();
    void fallBubble();
    void fallBubble2();

    // The first row from the top that holds no bubble at all (0 when every row holds one).
    int getBoardRow() const;

    void randomColor();
    void setBubbleColor(BUBBLE_COLOR color) { bubbleColor_ = color; }
    BUBBLE_COLOR getBubbleColor() const { return bubbleColor_; }

    const BUBBLE_DATA& data() const { return data_; }
    const LEVELDATA& levelData() const { return levelData_; }
    engine::Armature* armature() const { return armature_; }
    engine::Armature* overlay() const { return overlay_; }
    MapLayer* mapLayer() const { return mapLayer_; }
    bool hasJoint() const { return hasJoint_; }
    bool isGridBubble() const { return isGridBubble_; }
    ReadySlot readySlot() const { return readySlot_; }
    // How many times a flag or number of any bubble was set so far: a watcher of the bubbles
    // (the simulator) tells by it a frame that changed none of them.
    static unsigned long stateChanges() { return stateChanges_; }

    bool inGrid() const { return getRowIndex() != -1; }
    RowCol cell() const { return {getRowIndex(), getColumnIndex()}; }
    // The armature name: `armName`, filled with the colour index in body mode "1".
    std::string armatureName() const;

    BUBBLE_PROPERTY(int, RowIndex, -1)
    BUBBLE_PROPERTY(int, ColumnIndex, -1)
    BUBBLE_PROPERTY(bool, IsMoving, false)
    BUBBLE_PROPERTY(bool, IsCollision, false)
    BUBBLE_HOLD_FLAG(IsRemoving)
    BUBBLE_PROPERTY(bool, IsRemove, false)
    BUBBLE_PROPERTY(bool, IsSleep, false)
    BUBBLE_PROPERTY(bool, IsShow, true)
    BUBBLE_PROPERTY(bool, Isfall, false)
    BUBBLE_PROPERTY(bool, IsFunction, false)
    BUBBLE_PROPERTY(int, Lefe, 3)
    BUBBLE_PROPERTY(bool, IsReadyMove, false)
    BUBBLE_PROPERTY(bool, IsHuoQiu, false)
    BUBBLE_PROPERTY(bool, IsZhaDan, false)
    BUBBLE_PROPERTY(bool, IsCaiQiu, false)
    BUBBLE_PROPERTY(bool, IsShanDianRemoving, false)
    BUBBLE_PROPERTY(int, IRemoveIndex, 0)
    BUBBLE_HOLD_FLAG(IsWaitRemove)
    BUBBLE_PROPERTY(bool, IsHuoQiuMoving, false)
    BUBBLE_PROPERTY(bool, IsReadyShow, true)
    BUBBLE_PROPERTY(bool, IsSkill, false)
    BUBBLE_PROPERTY(bool, IsSkip, false)
    BUBBLE_PROPERTY(bool, IsRemoveBack, false)
    BUBBLE_PROPERTY(bool, IsShootBubble, false)
    // How many furballs this falling bubble has bounced off (the collector's scoring).
    BUBBLE_PROPERTY(int, Num, 0)

private:
    enum class Skill { HuoQiu, ZhaDan, CaiQiu };

    void setArmature(engine::Armature* armature, int zOrder);
    void placeArmature(engine::Vec2 position);
    void placeArmatureAtCell();
    engine::Vec2 cellPositionInLayer() const;
    void destroyBodyUnlessLightning();
    void fall(float density, float friction);
    void changeToSkill(Skill skill);
    // Plays `movement` and, at its first end, `then` (unless a flight animation took over).
    void playThen(const std::string& movement, const std::string& then, bool unlessFlying);
    void playSkillRemoval(const std::string& movement);
    void removeCallback();
    void playHitLater();
    // Tells the grid that this bubble began or stopped holding on, when it hangs in a cell.
    void holdChanged();

    BUBBLE_DATA data_;
    LEVELDATA levelData_;
    MapLayer* mapLayer_ = nullptr;
    b2World* world_ = nullptr;
    b2Body* anchorBody_ = nullptr;
    b2Body* body_ = nullptr;
    engine::Armature* armature_ = nullptr;
    engine::Armature* overlay_ = nullptr;
    bool isGridBubble_ = false;
    bool hasJoint_ = false;
    ReadySlot readySlot_ = ReadySlot::Waiting;
    BUBBLE_COLOR bubbleColor_ = BUBBLE_COLOR::kRed;
    static inline unsigned long stateChanges_ = 0;
};

#undef BUBBLE_PROPERTY
#undef BUBBLE_HOLD_FLAG

}  // namespace game
