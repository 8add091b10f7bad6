/*
 * Builds a bubble and keeps three things in step: its data record, the armature that draws it and
 * the Box2D body that makes it collide. Creation sets only the data and the map; initBody must
 * follow to attach the world, set the cell or launcher slot and make the picture and body. Later
 * changes of picture go through setArmature, which keeps the body pointing at the current one. The
 * conceal and show methods take a grid bubble's body away and make it anew. A list shared by the
 * bubbles records which of them have changed.
 */
#include "game/core/bubble.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/color_symbols.h"
#include "game/core/map_layer.h"
#include "game/core/movement_end.h"
#include "game/core/physics_world.h"
#include "game/core/world_tags.h"
#include "game/data/up_data.h"

namespace game {

namespace {

using engine::Armature;

}  // namespace

Bubble* Bubble::create(const LEVELDATA& entry, MapLayer* map) {
    Bubble* bubble = engine::make<Bubble>();
    return bubble->init(entry, map) ? bubble : nullptr;
}

Bubble* Bubble::create(const BUBBLE_DATA& record, MapLayer* map) {
    Bubble* bubble = engine::make<Bubble>();
    return bubble->init(record, map) ? bubble : nullptr;
}

Bubble* Bubble::createReadyBubble(MapLayer* map) {
    Bubble* bubble = engine::make<Bubble>();
    return bubble->initReadyBubble(map) ? bubble : nullptr;
}

Bubble::~Bubble() {
    removeBody();
    // Last, as the body's contacts may still set a flag of this bubble as they end.
    if (changeNoted_) changed_.erase(std::find(changed_.begin(), changed_.end(), this));
}

void Bubble::stopKeepingChanges() {
    // Keepers are counted, and the list is dropped only when the last one stops, so none loses
    // changes it still needs.
    if (--changeKeepers_ == 0) forgetChanges();
}

void Bubble::forgetChanges() {
    // Flags and list are cleared together because changeNoted_ must be true only for bubbles in
    // the list: the destructor erases its entry without checking that it found one.
    for (const Bubble* bubble : changed_) bubble->changeNoted_ = false;
    changed_.clear();
}

bool Bubble::init(const LEVELDATA& entry, MapLayer* map) {
    if (!map) return false;
    // The record found by key gives the defaults; the level entry then overrides piece and colour.
    // The cell stays -1, -1 until initBody sets it.
    data_ = BubbleData::SharedBubbleDate()->GetBubbleDateByKey(entry.key);
    data_.piece = entry.I;
    data_.colorIndex = entry.C;
    levelData_ = entry;
    setRowColIndex(-1, -1);
    mapLayer_ = map;
    return true;
}

bool Bubble::initReadyBubble(MapLayer* map) {
    if (!map || !map->chooseNextBubble(data_)) return false;
    mapLayer_ = map;
    setRowColIndex(-1, -1);
    return true;
}

bool Bubble::init(const BUBBLE_DATA& record, MapLayer* map) {
    if (!map) return false;
    data_ = record;
    setRowColIndex(-1, -1);
    mapLayer_ = map;
    return true;
}

std::string Bubble::armatureName() const {
    return BubbleArmatureName(data_);
}

void Bubble::setArmature(Armature* armature, int zOrder) {
    if (armature_) {
        // The movement handlers set by playThen hold this, so they are cut before the old armature
        // is let go.
        armature_->setMovementHandler(nullptr);
        armature_->setFrameEventHandler(nullptr);
        removeChild(armature_);
    }
    armature_ = armature;
    if (mapLayer_ && inGrid()) mapLayer_->grid().noteLookChanged(cell());
    if (!armature_) return;
    armature_->setTag(kTagBubbleArmature);
    ShowColorSymbolAsSet(armature_);
    addChild(armature_, zOrder);
    // The body outlives the change of picture, so its user data must move from the removed
    // armature to the new one.
    if (b2Body* body = GetBody()) body->GetUserData().pointer = userDataOf(armature_);
}

void Bubble::holdChanged() {
    if (mapLayer_ && inGrid()) mapLayer_->grid().noteHoldChanged(cell());
}

void Bubble::initBody(b2World* world, b2Body* anchor, RowCol cell, bool isGridBubble,
                      ReadySlot slot) {
    isGridBubble_ = isGridBubble;
    body_.attach(world, anchor);
    setRowColIndex(cell.row, cell.col);
    readySlot_ = slot;
    // Mode "0" draws every piece, mode "1" only piece 0: a mode "1" bubble with piece 2 takes its
    // cell but gets no picture or body here.
    const bool drawn = data_.bodyMode == "0" || (data_.bodyMode == "1" && data_.piece == 0);
    if (drawn) {
        const std::string name = armatureName();
        Armature* armature = name.empty() ? nullptr : Armature::create(name);
        if (armature) {
            setArmature(armature, 2);
            armature_->play(name + "_Static");
            createBody();
            if (b2Body* body = GetBody()) {
                engine::Vec2 at = toPoints(body->GetPosition());
                // createBody has put the armature at the body's own position; for a grid bubble
                // the map's offset is taken off again, so a body at y 900 with an offset of 100 is
                // drawn at 800.
                if (inGrid()) at.y -= mapLayer_->offsetY();
                placeArmature(at);
            } else {
                placeArmatureAtCell();
            }
        } else {
            engine::Log::write("bubble \"%s\" has no armature; it is left without a body",
                               data_.key.c_str());
        }
    }
    // Comes last, since the overlay hangs on the armature made above.
    if (levelData_.F != "N") addFunction();
}

void Bubble::createBody() {
    // Does nothing before initBody has attached the world, when there is already a body, or when
    // there is no armature to give it.
    if (!body_.inWorld() || GetBody() || !armature_) return;
    const engine::Vec2 position =
        cell() == kNotInGrid ? mapLayer_->getReadyPos(readySlot_)
                             : mapLayer_->getPosByRowAndCol(getRowIndex(), getColumnIndex());
    const bool round = data_.bodyMode == "0";
    const bool gem = data_.bodyMode == "1" && data_.piece == 0;
    if (!round && !gem) return;
    if (!body_.create(position, round, isGridBubble_, armature_)) {
        // Without its shape file the gem cannot touch anything: it hangs as a picture.
        engine::Log::write("no \"%s\" shape for bubble \"%s\"; it is left without a body",
                           BubbleBody::kGemShape, data_.key.c_str());
        return;
    }
    placeArmature(position);
    addJoint(position);
}

void Bubble::concealBody() {
    if (!GetBody()) return;
    // The joint goes first: Box2D destroys a body's joints along with the body, which would leave
    // a kept joint pointer dangling.
    removeJoint();
    removeBody();
    setIsShow(false);
    showLook(false);
}

void Bubble::showBody() {
    if (GetBody()) return;
    setIsShow(true);
    showLook(true);
    isGridBubble_ = true;
    createBody();
}

void Bubble::showBody2() {
    if (GetBody()) return;
    setIsShow(true);
    isGridBubble_ = true;
    createBody();
    // The body is made on the cell with the offset, and so is the armature.
    placeArmatureAtCell();
}

void Bubble::concealWithoutBody() {
    if (GetBody()) return;
    setIsShow(false);
    isGridBubble_ = true;
    showLook(false);
}

void Bubble::showLook(bool shown) {
    if (armature_) armature_->setVisible(shown);
    if (overlay_) overlay_->setVisible(shown);
}

void Bubble::setRowColIndex(int row, int col) {
    setRowIndex(row);
    setColumnIndex(col);
}

void Bubble::placeArmature(engine::Vec2 position) {
    if (armature_) armature_->setPosition(position);
}

engine::Vec2 Bubble::cellPositionInLayer() const {
    engine::Vec2 at = mapLayer_->getPosByRowAndCol(getRowIndex(), getColumnIndex());
    at.y -= mapLayer_->offsetY();
    return at;
}

void Bubble::placeArmatureAtCell() {
    // A launcher or flying bubble has no cell: it stays where it is.
    if (inGrid()) placeArmature(cellPositionInLayer());
}

void Bubble::playThen(const std::string& movement, const std::string& then, bool unlessFlying) {
    if (!armature_) return;
    armature_->play(movement);
    onMovementEnd(armature_, [this, then, unlessFlying](Armature* a) {
        // A bubble that has taken off meanwhile keeps its "_Moving" movement; the follow-up must
        // not replace it.
        if (unlessFlying && getIsHuoQiuMoving()) return;
        // The handler would otherwise run at every later end and start the follow-up again each
        // time.
        a->setMovementHandler(nullptr);
        a->play(then);
    });
}

void Bubble::playRound() {
    if (getIsHuoQiuMoving() || !armature_) return;
    armature_->play(data_.armName + "_Round");
}

void Bubble::playArmature(const std::string& suffix) {
    if (getIsHuoQiuMoving()) return;
    playThen(data_.armName + "_" + suffix, data_.armName + "_Static", true);
}

void Bubble::playMoving() {
    setIsHuoQiuMoving(true);
    setIsMoving(true);
    if (armature_) armature_->play(data_.armName + "_Moving");
}

void Bubble::playHit() {
    playThen("heidong_Hit", "heidong_Static01", false);
}

void Bubble::playHit01() {
    playThen("heidong_Hit01", "heidong_Static02", false);
}

bool Bubble::reduceLife() {
    // The last life is not taken here: at 1 nothing changes and the result is false. From 3, the
    // first call leaves 2 and plays "heidong_Hit", the second leaves 1 and plays "heidong_Hit01",
    // and the third returns false.
    if (getLefe() == 1) return false;
    setLefe(getLefe() - 1);
    if (getLefe() == 2) playHit();
    if (getLefe() == 1) playHit01();
    return true;
}

void Bubble::changeToSkill(Skill skill) {
    // Indexed by the value of Skill, so the names must stay in the enum's order.
    static const char* const kNames[] = {"fireball", "zhadan", "caiqiu"};
    const char* name = kNames[static_cast<int>(skill)];
    if (Armature* armature = Armature::create(name)) {
        setArmature(armature, 0);
        // Movement names are built from armName, so playRound below already plays the skill's own,
        // such as "fireball_Round".
        data_.armName = name;
    } else {
        // Dropping the old look would leave the body pointing at a node that is gone.
        engine::Log::write("skill armature \"%s\" is missing; the bubble keeps its look", name);
    }
    // All three are written, so a bubble changed twice keeps only its latest skill; they are set
    // even when the armature is missing.
    setIsHuoQiu(skill == Skill::HuoQiu);
    setIsZhaDan(skill == Skill::ZhaDan);
    setIsCaiQiu(skill == Skill::CaiQiu);
    // A fireball passes through bubbles; the others strike them.
    body_.setSensor(skill == Skill::HuoQiu);
    playRound();
    setIsSkill(true);
    if (skill != Skill::CaiQiu && parent()) parent()->reorderChild(this, 5001);
}

void Bubble::changeToHuoQiu() {
    changeToSkill(Skill::HuoQiu);
}

void Bubble::changeToZhaDan() {
    changeToSkill(Skill::ZhaDan);
}

void Bubble::changeToCaiQiu() {
    changeToSkill(Skill::CaiQiu);
}

void Bubble::changeBaoshiColor(int colorIndex) {
    data_.colorIndex = colorIndex;
    const std::string name = armatureName();
    Armature* armature = name.empty() ? nullptr : Armature::create(name);
    if (!armature) {
        // Dropping the old look would leave the body pointing at a node that is gone.
        engine::Log::write("gem colour %d has no armature \"%s\"; the gem keeps its look",
                           colorIndex, name.c_str());
        return;
    }
    // Read before setArmature drops the old picture, so that the new one can take its place.
    engine::Vec2 at = armature_ ? armature_->position() : engine::Vec2();
    setArmature(armature, 2);
    placeArmature(at);
}

void Bubble::addFunction() {
    // Set even when the overlay cannot be made, which is why removeYunduo tests overlay_
    // separately.
    setIsFunction(true);
    const Up_Ddata up = UpData::SharedUpDate()->GetUpDateByKey(levelData_.F);
    Armature* overlay = Armature::create(up.armName);
    if (!overlay || !armature_) return;
    overlay_ = overlay;
    overlay_->setTag(1);
    armature_->addChild(overlay_, 6000);
}

void Bubble::removeYunduo() {
    if (!getIsFunction()) return;
    setIsFunction(false);
    if (overlay_) overlay_->play("yunduo_Remove");
}

int Bubble::getBoardRow() const {
    return mapLayer_ ? mapLayer_->grid().firstEmptyRow() : 0;
}

void Bubble::randomColor() {
    // The remainder keeps the value below kBubbleColorCount: with a count of 5, a draw of 13 would
    // give 3. Only bubbleColor_ changes; the record's colorIndex and the picture stay as they are.
    bubbleColor_ = static_cast<BUBBLE_COLOR>(engine::Random::shared().next31() % kBubbleColorCount);
}

}  // namespace game
