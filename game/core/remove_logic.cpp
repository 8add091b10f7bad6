// The frame pass of the rules and the ordinary bubble's life: the shot fixed in its cell, the
// match of a group and the fall of what no longer hangs.

#include "game/core/remove_logic.h"

#include <typeinfo>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "game/core/bubble.h"
#include "game/core/collector.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/movement_end.h"
#include "game/core/physics_world.h"
#include "game/core/world_tags.h"

namespace game {

namespace {

constexpr int kZEffect = 5001;
constexpr float kSettleNudge = 30;  // metres per second upwards, against the joints

bool contains(const std::vector<RowCol>& cells, RowCol cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Kinds that stay where they are when cut off.
bool removedInPlace(BubbleKind kind) {
    switch (kind) {
        case BubbleKind::Air:
        case BubbleKind::Rock:
        case BubbleKind::BlackHole:
        case BubbleKind::WoodenBox:
        case BubbleKind::Gem:
            return true;
        default:
            return false;
    }
}

}  // namespace

RemoveLogic* RemoveLogic::create(MapLayer* map) {
    RemoveLogic* rules = engine::make<RemoveLogic>();
    return rules->Init(map) ? rules : nullptr;
}

void RemoveLogic::useAsRules() {
    MapLayer::setRulesFactory([](MapLayer* map) -> ShotRules* { return create(map); });
}

bool RemoveLogic::Init(MapLayer* map) {
    if (!map) return false;
    // The kind, collector and ending parts hold a reference to these rules and reach the map,
    // world and lists through them, so these pointers must be set before a pass runs.
    map_ = map;
    world_ = map->world();
    contactListener_ = map->contactListener();
    comboCount_ = 0;
    map->addChild(this);
    // The fall check reads the new board now rather than at the first shot's landing; what it
    // finds is looked at again by the first check, which answers as it would have.
    fallCheck_.run(map->grid());
    return true;
}

// ---- the frame ----

void RemoveLogic::update(float) {
    // A completed level fixes and matches no more shots, but the collector passes below still run,
    // for the bubbles that go on falling into the jars.
    if (!map_->getIsCompleted()) {
        disposeKongqiBall();
        disposeGemBall();
        disposeShanDianBall();
        if (!disposeHeiDongBall()) disposeContactBall();
        disposeHuoQiuBall();
        disposeZhaDanBall();
        disposeCaiQiuBall();
    }
    disposeGatherBall();
    disposeStuckFallingBalls();
    disposeMaoQiuBall();
    disposeMusic();
}

// Gives the no-tag value for a null node, so callers can compare the tag of a body that carries no
// node without testing it first.
int RemoveLogic::tagOf(const engine::Node* node) {
    return node ? node->tag() : engine::Node::kNoTag;
}

// Lets `handle` change the world while its contacts are being walked. A true answer ends the walk
// and drops the contacts not yet reached; false goes on to the next one.
void RemoveLogic::consume(ContactListener::List& list,
                          const std::function<bool(const Contact&)>& handle) {
    if (list.empty()) return;
    // The walk uses a copy because destroying a body inside `handle` erases that body's contacts
    // from `list`, which would invalidate iterators into it. The search below then tells whether a
    // copied contact still stands; without it, `handle` would be given fixtures that are gone.
    const ContactListener::List contacts = list;
    for (const Contact& contact : contacts) {
        if (std::find(list.begin(), list.end(), contact) == list.end()) continue;
        if (handle(contact)) break;
    }
    list.clear();
}

Bubble* RemoveLogic::getBubbleByFixture(b2Fixture* fixture) {
    engine::Node* node = fixture ? nodeOf(fixture->GetBody()) : nullptr;
    // The tag is tested before the parent is cast, as a bubble's body carries the armature and not
    // the Bubble itself. Walls, ceiling and detached armatures all give null.
    if (!node || node->tag() != kTagBubbleArmature || !node->parent()) return nullptr;
    return dynamic_cast<Bubble*>(node->parent());
}

void RemoveLogic::fallCheck() {
    FallBubble(checkFallBubble());
}

void RemoveLogic::playEffect(const char* name, const char* movement, engine::Node* parent,
                             engine::Vec2 position, int zOrder) {
    engine::Armature* effect = engine::Armature::create(name);
    if (!effect) return;
    effect->setPosition(position);
    parent->addChild(effect, zOrder);
    effect->play(movement);
    // The start event that arrives a frame after `play` is ignored by this handler, so the effect
    // stays until its first real end and then leaves its parent.
    onMovementEnd(effect, [](engine::Armature* armature) { NewBubbleCallback(armature); });
}

void RemoveLogic::NewBubbleCallback(engine::Armature* armature) {
    armature->removeFromParent();
}

// ---- fixing the shot ----

void RemoveLogic::disposeContactBall() {
    consume(contactListener_->contactList, [this](const Contact& contact) {
        Bubble* a = getBubbleByFixture(contact.fixtureA);
        Bubble* b = getBubbleByFixture(contact.fixtureB);
        const bool ceilingA = tagOf(nodeOf(contact.fixtureA->GetBody())) == kTagCeiling;
        const bool ceilingB = tagOf(nodeOf(contact.fixtureB->GetBody())) == kTagCeiling;
        auto firedAndFree = [](const Bubble* x) { return x && !x->inGrid() && !x->getIsRemove(); };
        Bubble* candidate = nullptr;
        // One side that is not a bubble is enough to come here, so the ceiling tag is still tested
        // below; a contact with anything else finds no candidate.
        const bool ceiling = !a || !b;
        if (ceiling) {
            if (ceilingA && firedAndFree(b)) {
                candidate = b;
            } else if (ceilingB && firedAndFree(a)) {
                candidate = a;
            }
        } else if (!a->getIsRemove() && !b->getIsRemove()) {
            // Exactly one of the two must be in the grid: that one is the support and the other is
            // the shot. Two flying bubbles, or two hanging ones, fix nothing.
            if (!a->inGrid() && b->inGrid()) {
                candidate = a;
            } else if (!b->inGrid() && a->inGrid()) {
                candidate = b;
            }
        }
        if (!candidate || candidate->getIsWaitRemove()) return false;

        // The shot leaves the world at once; a grid bubble of its kind takes its place.
        const engine::RefPtr<Bubble> shot(candidate);
        const BUBBLE_DATA data = shot->data();
        const bool rainbow = ceiling && shot->getIsCaiQiu();
        const bool bomb = ceiling && !rainbow && shot->getIsZhaDan();
        shot->removeBubble2();

        const RowCol cell = map_->getTargetCell();
        GameHud* hud = map_->hud();
        if (hud && map_->grid().downAt(cell.row, cell.col)) hud->popStarNumber();
        if (rainbow || bomb) {
            burstUnderCeiling(data, cell, rainbow);
            return true;
        }
        // With no free cell this is null. The match then finds an empty group and counts the shot
        // as a miss, setting the combo to 0, and the fall check still runs.
        Bubble* placed = fixationNewBubble(data, cell);
        checkRoundYunDuo(placed);
        execClearBubble(placed);
        checkGroundGem(placed);
        // Comes after the match, which has just emptied cells that other bubbles may have been
        // hanging from.
        fallCheck();
        // Ends the pass, so at most one shot is fixed in a frame even when it touched several
        // bubbles in the same step.
        return true;
    });
}

void RemoveLogic::burstUnderCeiling(const BUBBLE_DATA& data, RowCol cell, bool rainbow) {
    // The shot has already left the world by now, so without a valid cell there is nothing to
    // burst and only the fall check remains.
    if (!IsValidPos(cell.row, cell.col)) {
        engine::Log::write("no empty cell for the skill bubble at the ceiling; it is gone");
        fallCheck();
        return;
    }
    // Not entered in the grid: it bursts where it would have hung.
    Bubble* bubble = Bubble::create(data, map_);
    if (!bubble) return;
    bubble->initBody(world_, map_->gridAnchorBody(), cell, true, ReadySlot::Waiting);
    map_->bubbleLayer()->addChild(bubble, kZBubbleLayer);
    if (engine::Armature* armature = bubble->armature()) armature->setPosition(cellInLayer(cell));
    // Reads the grid alone, so the bubble just created, which has no entry there, can neither fall
    // nor hold others up.
    fallCheck();
    if (rainbow) {
        bubble->removeCaiQiu();
    } else {
        bubble->removeZhaDan();
    }
}

engine::Vec2 RemoveLogic::cellInLayer(RowCol cell) const {
    // Takes the scroll offset off because the layer itself is shifted by it: with an offset of 64,
    // a cell at height 900 is placed at 836 inside the layer.
    return map_->getPosByRowAndCol(cell.row, cell.col) - engine::Vec2(0, map_->offsetY());
}

Bubble* RemoveLogic::fixationNewBubble(const BUBBLE_DATA& data, RowCol cell) {
    MapGrid& grid = map_->grid();
    // The range is tested first, so the grid is not asked about a cell outside it. An occupied
    // cell is refused too, or the new bubble would displace the one registered there.
    if (!IsValidPos(cell.row, cell.col) || grid.bubbleAt(cell)) {
        // Every cell near the shot is taken (the listener found no empty one): it settles nowhere.
        engine::Log::write("no empty cell at (%d, %d) for the shot; nothing settles", cell.row,
                           cell.col);
        return nullptr;
    }
    Bubble* bubble = Bubble::create(data, map_);
    if (!bubble) return nullptr;
    bubble->initBody(world_, map_->gridAnchorBody(), cell, true, ReadySlot::Waiting);
    map_->bubbleLayer()->addChild(bubble, kZBubbleLayer);
    // Must precede the match: the search finds neighbours through the grid, and `clearBubble`
    // looks up the new bubble by its cell.
    map_->placeInGrid(bubble, cell);
    const engine::Vec2 at = cellInLayer(cell);
    if (engine::Armature* armature = bubble->armature()) armature->setPosition(at);
    playEffect("lightball", "lightball", map_->bubbleLayer(), at, kZEffect);
    // On the world's scale of 32 points per metre this is 960 points per second.
    if (b2Body* body = bubble->GetBody()) body->SetLinearVelocity(b2Vec2(0, kSettleNudge));

    // A lightning bubble next to the new one fires.
    std::vector<RowCol> around;
    GetAround(cell.row, cell.col, around);
    for (RowCol neighbour : around) {
        // Looked up again at each turn, since a lightning bubble that fires can empty cells later
        // in the list.
        if (Bubble* next = grid.bubbleAt(neighbour)) checkLightningBall(next);
    }
    return bubble;
}

// ---- matching ----

std::vector<RowCol> RemoveLogic::findSameBubble(Bubble* bubble) const {
    std::vector<RowCol> group;
    if (!bubble) return group;
    const std::string& key = bubble->data().key;
    const MapGrid& grid = map_->grid();
    group.push_back(bubble->cell());
    std::vector<RowCol> around;
    // Breadth first: the list grows while it is walked.
    for (std::size_t i = 0; i < group.size(); ++i) {
        around.clear();
        // Reads the cell by index because the `push_back` below may move the vector's storage and
        // break an iterator.
        GetAround(group[i].row, group[i].col, around);
        for (RowCol neighbour : around) {
            const Bubble* other = grid.bubbleAt(neighbour);
            // The membership test lets a cell enter once only, which ends the walk: two matching
            // neighbours would otherwise keep adding each other.
            if (other && other->data().key == key && !contains(group, neighbour)) {
                group.push_back(neighbour);
            }
        }
    }
    return group;
}

std::vector<RowCol> RemoveLogic::findClearBubble(Bubble* bubble) const {
    std::vector<RowCol> group = findSameBubble(bubble);
    // A pair is emptied to nothing, so callers get either no cells or at least three.
    if (group.size() < 3) group.clear();
    return group;
}

void RemoveLogic::execClearBubble(Bubble* bubble) {
    const std::vector<RowCol> group = findClearBubble(bubble);
    GameHud* hud = map_->hud();
    Collector* bottom = map_->collector();
    if (group.size() < 3) {
        comboCount_ = 0;
        if (hud) hud->musicShotNotRemove();
        if (bottom) bottom->deleteMaoQiu();
    } else {
        ++comboCount_;
        if (bottom) bottom->addMaoQiu();
    }
    // Sent after the count has changed, so it includes this shot: a third clearing shot in a row
    // reports 3, a miss reports 0.
    if (hud) hud->gameComb(comboCount_);
    clearBubble(group);
}

void RemoveLogic::clearBubble(const std::vector<RowCol>& cells) {
    MapGrid& grid = map_->grid();
    // The first bubble bursts 0.07 s from now, each next one 0.07 s later.
    int index = 1;
    // Empty cells do not use up an index. For a bubble, an empty cell and another bubble the
    // indices are 1 and 2, so the bursts come at 0.07 s and 0.14 s with no gap.
    for (RowCol cell : cells) {
        Bubble* bubble = grid.bubbleAt(cell);
        if (!bubble) continue;
        bubble->setIRemoveIndex(index);
        bubble->removeBubble();
        // The cell is freed at once although the burst comes later, so a fall check run straight
        // afterwards already sees the hole.
        grid.clearCell(cell.row, cell.col);
        ++index;
        grid.eraseFromList(bubble);
    }
}

// For a single bubble outside a matched group: it sets no burst index, and tolerates null.
void RemoveLogic::removeBubble(Bubble* bubble) {
    if (!bubble) return;
    map_->takeOutOfGrid(bubble);
    bubble->removeBubble();
}

// ---- falling ----

std::vector<RowCol> RemoveLogic::checkFallBubble() {
    return fallCheck_.run(map_->grid());
}

void RemoveLogic::FallBubble(const std::vector<RowCol>& cells) {
    MapGrid& grid = map_->grid();
    // The two branches differ in order: a bubble removed in place has left the grid before its
    // removal starts, while a falling one is still in its cell when `fallBubble` runs.
    auto drop = [this](Bubble* bubble) {
        if (removedInPlace(bubble->data().kind)) {
            map_->takeOutOfGrid(bubble);
            bubble->removeBubble();
        } else {
            bubble->fallBubble();
            map_->takeOutOfGrid(bubble);
        }
    };
    for (RowCol cell : cells) {
        Bubble* bubble = grid.bubbleAt(cell);
        // The list is a snapshot, and a lightning row or a nested fall may have emptied this cell
        // since it was made.
        if (!bubble) continue;
        if (checkLightningBall(bubble)) {
            // Its row takes only bubbles with a body; one out of view still has to leave the
            // grid, or the next fall check would find it again, and again.
            if (grid.bubbleAt(cell) == bubble) drop(bubble);
            // The fired row may have cut off more bubbles, so a fresh check is dropped before the
            // old list goes on. The recursion ends because the lightning bubble has left the grid
            // by then and cannot be found again.
            FallBubble(checkFallBubble());
            continue;
        }
        drop(bubble);
    }
}

}  // namespace game
