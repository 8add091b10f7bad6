// The special bubbles' passes: air, lightning, black hole, gem, fireball, bomb, rainbow, and the
// rocks and clouds that react when a neighbour goes or settles.

#include "game/core/bubble_kind_passes.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "game/core/bubble.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/remove_logic.h"

namespace game {

namespace {

constexpr int kRainbowReach = 10;  // rows above the lowest occupied row

// Gives each kind a plain function whose address can be passed to firedAndOther as its test.
template <BubbleKind Kind>
bool isKind(const Bubble* bubble) {
    return bubble->data().kind == Kind;
}

int colourNumber(const Bubble* bubble) {
    // Text that does not start with a number counts as colour 0.
    return std::atoi(bubble->data().colorText.c_str());
}

bool isGemPiece(const Bubble* bubble) {
    return bubble && bubble->data().kind == BubbleKind::Gem;
}

std::vector<RowCol> around(RowCol cell) {
    std::vector<RowCol> cells;
    GetAround(cell.row, cell.col, cells);
    return cells;
}

}  // namespace

BubbleKindPasses::BubbleKindPasses(RemoveLogic& rules) : rules_(rules) {}

// Box2D does not say which fixture belongs to the shot, so both orders are tried: the bubble
// outside the grid is the shot, and the other must pass the test. On false the two outputs are
// left untouched, so callers must not read them.
bool BubbleKindPasses::firedAndOther(const Contact& contact, bool (*wanted)(const Bubble*),
                                     Bubble*& fired, Bubble*& other) {
    Bubble* a = RemoveLogic::getBubbleByFixture(contact.fixtureA);
    Bubble* b = RemoveLogic::getBubbleByFixture(contact.fixtureB);
    if (!a || !b) return false;
    if (!a->inGrid() && wanted(b)) {
        fired = a;
        other = b;
        return true;
    }
    if (!b->inGrid() && wanted(a)) {
        fired = b;
        other = a;
        return true;
    }
    return false;
}

// Unlike firedAndOther, this also accepts a contact with something that is no bubble: the skill
// bubble is set and other stays null. Both stay null when neither side is a bubble outside the
// grid. Each caller decides whether it needs the other.
void BubbleKindPasses::skillAndOther(const Contact& contact, Bubble*& skill, Bubble*& other) {
    Bubble* a = RemoveLogic::getBubbleByFixture(contact.fixtureA);
    Bubble* b = RemoveLogic::getBubbleByFixture(contact.fixtureB);
    skill = nullptr;
    other = nullptr;
    if (b && !b->inGrid()) {
        skill = b;
        other = a;
    } else if (a && !a->inGrid()) {
        skill = a;
        other = b;
    }
}

// ---- air ----

void BubbleKindPasses::disposeKongqiBall() {
    RemoveLogic::consume(rules_.contactListener_->airList, [this](const Contact& contact) {
        Bubble* fired = nullptr;
        Bubble* air = nullptr;
        if (!firedAndOther(contact, &isKind<BubbleKind::Air>, fired, air)) return false;
        // The shot flies on; what hung from the air bubble goes at the next fall check.
        rules_.removeBubble(air);
        return true;
    });
}

// ---- lightning ----

bool BubbleKindPasses::checkLightningBall(Bubble* bubble) {
    // The result says whether the bubble was a lightning, not whether anything went. The sweep
    // covers the lightning's own cell too, so it needs no removal of its own while it has a body.
    if (!bubble || bubble->data().kind != BubbleKind::Lightning) return false;
    const int row = bubble->getRowIndex();
    const MapGrid& grid = rules_.map_->grid();
    for (int col = 0; col < columnsInRow(row); ++col) {
        Bubble* hit = grid.bubbleAt(row, col);
        // Bodiless gem pieces survive the bolt.
        if (hit && hit->GetBody()) rules_.removeBubble(hit);
    }
    return true;
}

void BubbleKindPasses::disposeShanDianBall() {
    RemoveLogic::consume(rules_.contactListener_->lightningList, [this](const Contact& contact) {
        Bubble* fired = nullptr;
        Bubble* lightning = nullptr;
        if (!firedAndOther(contact, &isKind<BubbleKind::Lightning>, fired, lightning)) return false;
        checkLightningBall(lightning);
        // The shot hangs in no cell, so the row sweep cannot reach it. The fall check comes last,
        // when the whole row has been dealt with.
        rules_.removeBubble(fired);
        rules_.fallCheck();
        return true;
    });
}

// ---- black hole ----

bool BubbleKindPasses::disposeHeiDongBall() {
    bool handled = false;
    RemoveLogic::consume(
        rules_.contactListener_->blackHoleList, [this, &handled](const Contact& contact) {
            Bubble* fired = nullptr;
            Bubble* hole = nullptr;
            if (!firedAndOther(contact, &isKind<BubbleKind::BlackHole>, fired, hole)) return false;
            // The shot is swallowed whether or not the hole survives it; only the hole's end can
            // leave bubbles hanging, so only that runs a fall check.
            fired->removeBubble2();
            // The first two shots change its look; the third finds one life left and ends it.
            if (!hole->reduceLife()) {
                rules_.removeBubble(hole);
                rules_.fallCheck();
            }
            if (GameHud* hud = rules_.map_->hud()) hud->musicBubbleDropInBlackHole();
            handled = true;
            return true;
        });
    // True when at least one contact was a shot meeting a black hole.
    return handled;
}

// ---- gems ----

void BubbleKindPasses::disposeGemBall() {
    RemoveLogic::consume(rules_.contactListener_->gemList, [this](const Contact& contact) {
        Bubble* fired = nullptr;
        Bubble* gem = nullptr;
        if (!firedAndOther(contact, &isKind<BubbleKind::Gem>, fired, gem)) return false;
        // Holds the shot until the handler returns, as it is still read after calls that may
        // release it.
        const engine::RefPtr<Bubble> shot(fired);
        if (colourNumber(fired) == gem->data().colorIndex) {
            // The ring is worked out from the gem's cell, so the gem itself goes last, after its
            // neighbours and the shot. A shot with colour text "3" gets here when the gem's colour
            // index is 3.
            for (RowCol cell : around(gem->cell()))
                rules_.removeBubble(rules_.map_->grid().bubbleAt(cell));
            rules_.removeBubble(fired);
            rules_.removeBubble(gem);
            rules_.fallCheck();
            return true;
        }
        // Another colour: the gem takes it, and the shot settles next to the gem.
        gem->changeBaoshiColor(colourNumber(fired));
        // The node stays at its parent's origin, so the armature tells where the shot is; the
        // node's position serves only when there is no armature.
        const engine::Vec2 at =
            fired->armature() ? fired->armature()->position() : fired->position();
        const RowCol cell =
            rules_.map_->GetRowColByPos(static_cast<int>(at.x), static_cast<int>(at.y));
        rules_.map_->setTargetCell(cell);
        engine::Log::debug("   %d   %d", cell.row, cell.col);
        // A new grid bubble is made from the shot's data before the shot goes. Matching then
        // starts from the new one, with the gem already recoloured, and is skipped if none could
        // be placed.
        Bubble* placed = rules_.fixationNewBubble(fired->data(), cell);
        fired->removeBubble2();
        if (placed) rules_.execClearBubble(placed);
        rules_.fallCheck();
        return true;
    });
}

void BubbleKindPasses::checkGroundGem(Bubble* bubble) {
    if (!bubble) return;
    const MapGrid& grid = rules_.map_->grid();
    const Bubble* piece = nullptr;
    for (RowCol cell : around(bubble->cell())) {
        if (isGemPiece(grid.bubbleAt(cell))) {
            piece = grid.bubbleAt(cell);
            // The first gem piece found decides, so a bubble that touches two gems acts on just
            // one of them.
            break;
        }
    }
    if (!piece) return;
    // An outer piece leads to the gem's centre, the piece that carries its body.
    for (RowCol cell : around(piece->cell())) {
        Bubble* centre = grid.bubbleAt(cell);
        if (isGemPiece(centre) && centre->data().piece == 0) {
            disposeGemBall(centre, bubble);
            return;
        }
    }
}

// The counterpart of the contact pass for a bubble already in the grid: with another colour there
// is nothing to place or discard, and the bubble goes straight on to matching.
void BubbleKindPasses::disposeGemBall(Bubble* gem, Bubble* bubble) {
    if (colourNumber(bubble) == gem->data().colorIndex) {
        for (RowCol cell : around(gem->cell()))
            rules_.removeBubble(rules_.map_->grid().bubbleAt(cell));
        rules_.removeBubble(bubble);
        rules_.removeBubble(gem);
    } else {
        gem->changeBaoshiColor(colourNumber(bubble));
        rules_.execClearBubble(bubble);
    }
    rules_.fallCheck();
}

// ---- skills ----

void BubbleKindPasses::disposeHuoQiuBall() {
    ContactListener::List& list = rules_.contactListener_->fireballList;
    // Noted before the pass, which may empty the list; the closing fall check then runs even if no
    // contact removed a bubble.
    const bool any = !list.empty();
    RemoveLogic::consume(list, [this](const Contact& contact) {
        Bubble* fireball = nullptr;
        Bubble* other = nullptr;
        skillAndOther(contact, fireball, other);
        if (!fireball || !other) return false;
        if (isGemPiece(other)) {
            // A gem stops the fireball.
            rules_.map_->grid().eraseFromList(fireball);
            fireball->removeHuoQiu();
            return true;
        }
        rules_.removeBubble(other);
        rules_.fallCheck();
        // False here, and true where a gem stops it, tells consume the two outcomes apart: after
        // hitting an ordinary target the fireball stays in flight.
        return false;
    });
    if (any) rules_.fallCheck();
}

void BubbleKindPasses::disposeZhaDanBall() {
    RemoveLogic::consume(rules_.contactListener_->bombList, [this](const Contact& contact) {
        Bubble* bomb = nullptr;
        Bubble* other = nullptr;
        skillAndOther(contact, bomb, other);
        if (!bomb) return true;
        // Around the cell where it would have settled; that cell itself stays empty.
        for (RowCol cell : around(rules_.map_->getTargetCell())) {
            Bubble* hit = rules_.map_->grid().bubbleAt(cell);
            if (hit && !isGemPiece(hit)) rules_.removeBubble(hit);
        }
        bomb->removeZhaDan();
        rules_.fallCheck();
        return true;
    });
}

void BubbleKindPasses::disposeCaiQiuBall() {
    RemoveLogic::consume(rules_.contactListener_->rainbowList, [this](const Contact& contact) {
        Bubble* rainbow = nullptr;
        Bubble* touched = nullptr;
        skillAndOther(contact, rainbow, touched);
        if (!rainbow || !touched) return true;
        // A copy, because the touched bubble is normally among those removed below while the key
        // is still being compared.
        const std::string key = touched->data().key;
        const int lowest = rules_.map_->moveLayer()->lowestRow();
        const MapGrid& grid = rules_.map_->grid();
        // With the lowest occupied row at 14 the sweep starts at row 4; at 6 it would start at -4
        // and is held at 0. It runs on to the grid's last row.
        for (int row = std::max(0, lowest - kRainbowReach); row < kGridRows; ++row) {
            for (int col = 0; col < columnsInRow(row); ++col) {
                Bubble* hit = grid.bubbleAt(row, col);
                if (hit && hit->data().key == key && !isGemPiece(hit)) rules_.removeBubble(hit);
            }
        }
        rainbow->removeCaiQiu();
        rules_.fallCheck();
        return true;
    });
}

// ---- rocks and clouds ----

void BubbleKindPasses::checkRoundBall(Bubble* bubble) {
    // Only an ordinary bubble breaks rocks and clears clouds.
    if (!bubble || bubble->data().kind != BubbleKind::Ordinary) return;
    for (RowCol cell : around(bubble->cell())) {
        // Looked up again for each cell, since the fall check after an earlier rock may have
        // changed the grid.
        Bubble* rock = rules_.map_->grid().bubbleAt(cell);
        if (rock && rock->data().kind == BubbleKind::Rock) {
            rules_.removeBubble(rock);
            rules_.fallCheck();
        }
    }
    checkRoundYunDuo(bubble);
}

// Has no test of the bubble's kind, so a direct call clears clouds around any bubble; the limit to
// ordinary ones lies in checkRoundBall.
void BubbleKindPasses::checkRoundYunDuo(Bubble* bubble) {
    if (!bubble) return;
    for (RowCol cell : around(bubble->cell())) {
        Bubble* clouded = rules_.map_->grid().bubbleAt(cell);
        // getIsFunction reports the cloud flag, so neighbours without a cloud are left alone.
        if (clouded && clouded->getIsFunction()) clouded->removeYunduo();
    }
}

}  // namespace game
