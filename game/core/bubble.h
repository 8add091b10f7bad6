#pragma once
// One bubble in every state it passes through: hanging in a grid cell, waiting in the launcher,
// flying, being removed, falling. The node itself stays at its parent's origin; its armature
// (tag 8888, the body's user data) carries the on-screen position in the parent's space.
//
// A bubble owns its body and joints in the world (`BubbleBody`), its way out of the game
// (`BubbleRemoval`) and its armature and overlay as children. Grid bubbles are children of the map
// layer's bubble layer, ready and flying ones of the map layer itself. Every operation that needs a
// body, an armature or an overlay does nothing for the missing part.
//
// "The first movement event" of an animation below is the first end of the movement (complete,
// or loop complete for a looping one); its start is not counted, so an animation is seen
// through before the next step.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/scene/node.h"
#include "game/core/bubble_body.h"
#include "game/core/bubble_removal.h"
#include "game/core/grid.h"
#include "game/data/bubble_data.h"
#include "game/data/level_data.h"

namespace game {

class MapLayer;

// The bubble's flags and counters, each with what sets it and what reads it. A removed bubble
// goes through the removal states in order: it waits its turn (`waitingTurn`), its removal runs
// once (`removalRan`), its body goes and its movement plays (`removing`; a lightning keeps its
// body to fire from, `lightningRemoving`; a rainbow shot is `rainbowRemoving`).
struct BubbleFlags {
    int rowIndex = -1;      // set by the grid placement (`setRowColIndex`); -1 out of the grid
    int columnIndex = -1;   // set with the row; read with it as the bubble's cell
    bool moving = false;    // set when fired or thrown; read by the frame step, rest checks, swap
    bool collided = false;  // set by the first contact of a shot; read so it is fixed once
    // Removal states (docs/GLOSSARY.md, "The bubble's removal flags").
    bool removing = false;  // set when its body goes, its removal movement starts or it falls;
                            // read by the rest check and the fall check (a hold flag)
    bool rainbowRemoving = false;  // set by a rainbow shot's removal (`removeCaiQiu`); read by
                                   // the contact pass, which takes no more contacts of it
    bool asleep = false;    // set by the scroll for rows outside the screen; read by the frame step
    bool shown = true;      // set by `concealBody`/`showBody`; read by the scroll
    bool falling = false;   // set by `fallBubble`; read by the frame step, contacts, jars, rests
    bool hasCloud = false;  // set while a cloud overlay covers it; read by the cloud removal
    int lives = 3;          // a multi-hit bubble's hits left (`Lefe`); read by `reduceLefe`
    bool readyMoving = false;  // set while a launcher bubble moves between slots
    bool fireball = false;     // set by the skill change; read by contacts, launcher, frame step
    bool bomb = false;         // set by the skill change; read by contacts, launcher, rules
    bool rainbow = false;      // set by the skill change; read by contacts, launcher, rules
    bool lightningRemoving = false;  // set by a lightning's removal, which keeps its body to fire
                                     // from; read by the scroll and the level's end
    int staggerIndex = 0;  // set by the rules when a group goes: its place in the group; read by
                           // `removeBubble`, which waits that many staggers
    bool waitingTurn = false;  // set by `removeBubble`, cleared when the removal runs; read by the
                               // rest checks, the fall check and the scroll (a hold flag)
    bool flightAnimation = false;  // set by `playMoving`; read so no other animation replaces it
    bool readyShown = true;  // set by the launcher and contacts; read by the frame step's showing
    bool skill = false;      // set by the skill change; read by no rule
    bool skipContacts = false;  // set by the contact listener; read so its later contacts pass
    bool removalRan = false;    // set when the removal runs (`removeBubbleCallback`); read by it,
                                // so that it scores and sounds once
    bool shot = false;       // set when fired, cleared at its first contact; read by the speed hold
    int furballBounces = 0;  // the furballs this falling bubble bounced off (collector scoring)
};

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
    void addJoint(engine::Vec2 position) { body_.addJoint(position); }
    void removeJoint() { body_.removeJoint(); }
    void removeBody() { body_.destroy(); }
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
    b2Body* GetBody() const { return body_.get(); }
    void setRowColIndex(int row, int col);
    // The map layer's teardown: the world is going, forget the body without touching it.
    void forgetWorld() { body_.forgetWorld(); }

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

    // Leaving the game (`BubbleRemoval`).
    void removeBubble() { removal_.removeBubble(); }
    void removeBubbleCallback() { removal_.removeBubbleCallback(); }
    void removeBubble2() { removal_.removeBubble2(); }
    void removeHuoQiu() { removal_.removeHuoQiu(); }
    void removeZhaDan() { removal_.removeZhaDan(); }
    void removeCaiQiu() { removal_.removeCaiQiu(); }
    void fallBubble() { removal_.fallBubble(); }
    void fallBubble2() { removal_.fallBubble2(); }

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
    bool hasJoint() const { return body_.hasJoint(); }
    bool isGridBubble() const { return isGridBubble_; }
    ReadySlot readySlot() const { return readySlot_; }
    // While a watcher of the bubbles (the simulator) keeps them, the bubbles whose flags or
    // numbers were set, or which began their removal movement, since it last forgot them: each
    // once, in the order of its first change, and only while it lives. The watcher looks at
    // those alone. The game itself keeps none.
    static void startKeepingChanges() { ++changeKeepers_; }
    static void stopKeepingChanges();
    static const std::vector<const Bubble*>& changedBubbles() { return changed_; }
    static void forgetChanges();

    bool inGrid() const { return getRowIndex() != -1; }
    RowCol cell() const { return {getRowIndex(), getColumnIndex()}; }
    // The armature name: `armName`, filled with the colour index in body mode "1".
    std::string armatureName() const;

    int getRowIndex() const { return flags_.rowIndex; }
    void setRowIndex(int value) { set(flags_.rowIndex, value); }
    int getColumnIndex() const { return flags_.columnIndex; }
    void setColumnIndex(int value) { set(flags_.columnIndex, value); }
    bool getIsMoving() const { return flags_.moving; }
    void setIsMoving(bool value) { set(flags_.moving, value); }
    bool getIsCollision() const { return flags_.collided; }
    void setIsCollision(bool value) { set(flags_.collided, value); }
    bool getIsRemoving() const { return flags_.removing; }
    void setIsRemoving(bool value) { setHoldFlag(flags_.removing, value); }
    bool getIsRemove() const { return flags_.rainbowRemoving; }
    void setIsRemove(bool value) { set(flags_.rainbowRemoving, value); }
    bool getIsSleep() const { return flags_.asleep; }
    void setIsSleep(bool value) { set(flags_.asleep, value); }
    bool getIsShow() const { return flags_.shown; }
    void setIsShow(bool value) { set(flags_.shown, value); }
    bool getIsfall() const { return flags_.falling; }
    void setIsfall(bool value) { set(flags_.falling, value); }
    bool getIsFunction() const { return flags_.hasCloud; }
    void setIsFunction(bool value) { set(flags_.hasCloud, value); }
    int getLefe() const { return flags_.lives; }
    void setLefe(int value) { set(flags_.lives, value); }
    bool getIsReadyMove() const { return flags_.readyMoving; }
    void setIsReadyMove(bool value) { set(flags_.readyMoving, value); }
    bool getIsHuoQiu() const { return flags_.fireball; }
    void setIsHuoQiu(bool value) { set(flags_.fireball, value); }
    bool getIsZhaDan() const { return flags_.bomb; }
    void setIsZhaDan(bool value) { set(flags_.bomb, value); }
    bool getIsCaiQiu() const { return flags_.rainbow; }
    void setIsCaiQiu(bool value) { set(flags_.rainbow, value); }
    bool getIsShanDianRemoving() const { return flags_.lightningRemoving; }
    void setIsShanDianRemoving(bool value) { set(flags_.lightningRemoving, value); }
    int getIRemoveIndex() const { return flags_.staggerIndex; }
    void setIRemoveIndex(int value) { set(flags_.staggerIndex, value); }
    bool getIsWaitRemove() const { return flags_.waitingTurn; }
    void setIsWaitRemove(bool value) { setHoldFlag(flags_.waitingTurn, value); }
    bool getIsHuoQiuMoving() const { return flags_.flightAnimation; }
    void setIsHuoQiuMoving(bool value) { set(flags_.flightAnimation, value); }
    bool getIsReadyShow() const { return flags_.readyShown; }
    void setIsReadyShow(bool value) { set(flags_.readyShown, value); }
    bool getIsSkill() const { return flags_.skill; }
    void setIsSkill(bool value) { set(flags_.skill, value); }
    bool getIsSkip() const { return flags_.skipContacts; }
    void setIsSkip(bool value) { set(flags_.skipContacts, value); }
    bool getIsRemoveBack() const { return flags_.removalRan; }
    void setIsRemoveBack(bool value) { set(flags_.removalRan, value); }
    bool getIsShootBubble() const { return flags_.shot; }
    void setIsShootBubble(bool value) { set(flags_.shot, value); }
    int getNum() const { return flags_.furballBounces; }
    void setNum(int value) { set(flags_.furballBounces, value); }

private:
    // The removal reaches the bubble's body and places its armature on its cell.
    friend class BubbleRemoval;

    enum class Skill { HuoQiu, ZhaDan, CaiQiu };

    void setArmature(engine::Armature* armature, int zOrder);
    void placeArmature(engine::Vec2 position);
    void placeArmatureAtCell();
    engine::Vec2 cellPositionInLayer() const;
    void changeToSkill(Skill skill);
    // Plays `movement` and, at its first end, `then` (unless a flight animation took over).
    void playThen(const std::string& movement, const std::string& then, bool unlessFlying);
    // Tells the grid that this bubble began or stopped holding on, when it hangs in a cell.
    void holdChanged();
    // A flag that says, with the other, whether a grid bubble still holds on to its neighbours:
    // each change is told to the grid, as the fall check looks only where something changed.
    void setHoldFlag(bool& flag, bool value) {
        if (flag == value) return;
        flag = value;
        noteChange();
        holdChanged();
    }
    // Every other flag's and number's set, kept (changedBubbles) whether it changes the value or
    // not.
    template <class T>
    void set(T& field, T value) {
        field = value;
        noteChange();
    }
    void noteChange() const {
        if (changeKeepers_ == 0 || changeNoted_) return;
        changeNoted_ = true;
        changed_.push_back(this);
    }

    BUBBLE_DATA data_;
    LEVELDATA levelData_;
    MapLayer* mapLayer_ = nullptr;
    BubbleBody body_;
    BubbleRemoval removal_{*this};
    engine::Armature* armature_ = nullptr;
    engine::Armature* overlay_ = nullptr;
    bool isGridBubble_ = false;
    ReadySlot readySlot_ = ReadySlot::Waiting;
    BUBBLE_COLOR bubbleColor_ = BUBBLE_COLOR::kRed;
    BubbleFlags flags_;
    mutable bool changeNoted_ = false;  // in changed_
    static inline int changeKeepers_ = 0;
    static inline std::vector<const Bubble*> changed_;
};

}  // namespace game
