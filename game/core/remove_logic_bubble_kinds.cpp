// The special bubbles' rules: air, lightning, black hole, gem, fireball, bomb, rainbow, and the
// rocks and clouds that react when a neighbour goes or settles.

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

// A template gives every kind its own plain function, which fits the function pointer
// `firedAndOther` takes. The bubble must not be null; `firedAndOther` has checked both before it
// asks.
template <BubbleKind Kind>
bool isKind(const Bubble* bubble) {
    return bubble->data().kind == Kind;
}

// `atoi` yields 0 for text that doesn't start with a number, so such a bubble compares as colour
// 0. The bubble must not be null.
int colourNumber(const Bubble* bubble) {
    return std::atoi(bubble->data().colorText.c_str());
}

// True for the centre and the outer pieces alike, and false for null, so a grid lookup can be
// passed in directly.
bool isGemPiece(const Bubble* bubble) {
    return bubble && bubble->data().kind == BubbleKind::Gem;
}

// The result holds coordinates, not bubbles. Callers can remove bubbles while looping over it,
// because every cell is looked up in the grid again when its turn comes.
std::vector<RowCol> around(RowCol cell) {
    std::vector<RowCol> cells;
    GetAround(cell.row, cell.col, cells);
    return cells;
}

}  // namespace

// On false, `fired` and `other` keep their old values, so callers may use them only after true.
// Two bubbles that are both in the grid never qualify. When both are out of it, fixture A's counts
// as the fired one if B's is of the wanted kind.
bool RemoveLogic::firedAndOther(const Contact& contact, bool (*wanted)(const Bubble*),
                                Bubble*& fired, Bubble*& other) {
    Bubble* a = getBubbleByFixture(contact.fixtureA);
    Bubble* b = getBubbleByFixture(contact.fixtureB);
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

// `other` can be null while `skill` is set, when the other fixture carries no bubble. Both are
// null when neither fixture has a bubble outside the grid.
void RemoveLogic::skillAndOther(const Contact& contact, Bubble*& skill, Bubble*& other) {
    Bubble* a = getBubbleByFixture(contact.fixtureA);
    Bubble* b = getBubbleByFixture(contact.fixtureB);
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

void RemoveLogic::disposeKongqiBall() {
    // Answering true ends the walk, so one air bubble at most goes per frame and the contacts
    // behind it are dropped with the list.
    consume(contactListener_->airList, [this](const Contact& contact) {
        Bubble* fired = nullptr;
        Bubble* air = nullptr;
        if (!firedAndOther(contact, &isKind<BubbleKind::Air>, fired, air)) return false;
        // The shot flies on; what hung from the air bubble goes at the next fall check.
        removeBubble(air);
        return true;
    });
}

// ---- lightning ----

bool RemoveLogic::checkLightningBall(Bubble* bubble) {
    // The lightning bubble sits in the row it clears, so the sweep reaches it too and callers
    // needn't remove it. The bubble must still be in the grid, since its row index picks the row.
    if (!bubble || bubble->data().kind != BubbleKind::Lightning) return false;
    const int row = bubble->getRowIndex();
    const MapGrid& grid = map_->grid();
    for (int col = 0; col < columnsInRow(row); ++col) {
        Bubble* hit = grid.bubbleAt(row, col);
        // Bodiless gem pieces survive the bolt.
        if (hit && hit->GetBody()) removeBubble(hit);
    }
    return true;
}

void RemoveLogic::disposeShanDianBall() {
    consume(contactListener_->lightningList, [this](const Contact& contact) {
        Bubble* fired = nullptr;
        Bubble* lightning = nullptr;
        if (!firedAndOther(contact, &isKind<BubbleKind::Lightning>, fired, lightning)) return false;
        // The shot is outside the grid, so the row sweep can't reach it and it is removed
        // separately. The fall check comes last, to judge what still hangs by the finished gap.
        checkLightningBall(lightning);
        removeBubble(fired);
        fallCheck();
        return true;
    });
}

// ---- black hole ----

bool RemoveLogic::disposeHeiDongBall() {
    // `consume` returns nothing, so the handler reports through this captured flag. A contact that
    // `firedAndOther` turns down leaves it false.
    bool handled = false;
    consume(contactListener_->blackHoleList, [this, &handled](const Contact& contact) {
        Bubble* fired = nullptr;
        Bubble* hole = nullptr;
        if (!firedAndOther(contact, &isKind<BubbleKind::BlackHole>, fired, hole)) return false;
        fired->removeBubble2();
        // The first two shots change its look; the third finds one life left and ends it.
        if (!hole->reduceLife()) {
            removeBubble(hole);
            fallCheck();
        }
        if (GameHud* hud = map_->hud()) hud->musicBubbleDropInBlackHole();
        handled = true;
        return true;
    });
    return handled;
}

// ---- gems ----

void RemoveLogic::disposeGemBall() {
    consume(contactListener_->gemList, [this](const Contact& contact) {
        Bubble* fired = nullptr;
        Bubble* gem = nullptr;
        if (!firedAndOther(contact, &isKind<BubbleKind::Gem>, fired, gem)) return false;
        // The extra reference keeps the shot alive until the handler ends, whatever the removals
        // below release.
        const engine::RefPtr<Bubble> shot(fired);
        // A shot with colour text "3" matches a gem whose index is 3. The surrounding pieces go
        // first and the centre, whose cell locates them, goes last.
        if (colourNumber(fired) == gem->data().colorIndex) {
            for (RowCol cell : around(gem->cell())) removeBubble(map_->grid().bubbleAt(cell));
            removeBubble(fired);
            removeBubble(gem);
            fallCheck();
            return true;
        }
        // Another colour: the gem takes it, and the shot settles next to the gem.
        gem->changeBaoshiColor(colourNumber(fired));
        // The armature carries the body, so its position is where the shot really is. The cast
        // drops the fraction: x 153.8 is looked up as 153.
        const engine::Vec2 at =
            fired->armature() ? fired->armature()->position() : fired->position();
        const RowCol cell = map_->GetRowColByPos(static_cast<int>(at.x), static_cast<int>(at.y));
        map_->setTargetCell(cell);
        engine::Log::debug("   %d   %d", cell.row, cell.col);
        // This comes back null when the cell isn't an empty grid cell. The shot is then removed
        // all the same, the gem keeps its new colour, and only the match is skipped.
        Bubble* placed = fixationNewBubble(fired->data(), cell);
        fired->removeBubble2();
        if (placed) execClearBubble(placed);
        fallCheck();
        return true;
    });
}

// The search takes two hops: from the settled bubble to a neighbouring piece, then from that piece
// to the centre among its own neighbours. The first piece found decides, so a second gem touching
// the same bubble is left alone.
void RemoveLogic::checkGroundGem(Bubble* bubble) {
    if (!bubble) return;
    const MapGrid& grid = map_->grid();
    const Bubble* piece = nullptr;
    for (RowCol cell : around(bubble->cell())) {
        if (isGemPiece(grid.bubbleAt(cell))) {
            piece = grid.bubbleAt(cell);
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

// The bubble has already settled here, so unlike the contact pass there is no cell to find. On a
// mismatch the gem takes the colour before `execClearBubble` runs, as the match may take the
// bubble away.
void RemoveLogic::disposeGemBall(Bubble* gem, Bubble* bubble) {
    if (colourNumber(bubble) == gem->data().colorIndex) {
        for (RowCol cell : around(gem->cell())) removeBubble(map_->grid().bubbleAt(cell));
        removeBubble(bubble);
        removeBubble(gem);
    } else {
        gem->changeBaoshiColor(colourNumber(bubble));
        execClearBubble(bubble);
    }
    fallCheck();
}

// ---- skills ----

void RemoveLogic::disposeHuoQiuBall() {
    ContactListener::List& list = contactListener_->fireballList;
    // Read before `consume`, which empties the list.
    const bool any = !list.empty();
    consume(list, [this](const Contact& contact) {
        Bubble* fireball = nullptr;
        Bubble* other = nullptr;
        skillAndOther(contact, fireball, other);
        if (!fireball || !other) return false;
        if (isGemPiece(other)) {
            // A gem stops the fireball.
            map_->grid().eraseFromList(fireball);
            fireball->removeHuoQiu();
            return true;
        }
        // False keeps the walk going, so a fireball that touched three bubbles in one step burns
        // all three unless a gem comes first. The fall check may take later contacts' bodies out
        // of the world; `consume` skips those.
        removeBubble(other);
        fallCheck();
        return false;
    });
    if (any) fallCheck();
}

void RemoveLogic::disposeZhaDanBall() {
    consume(contactListener_->bombList, [this](const Contact& contact) {
        Bubble* bomb = nullptr;
        Bubble* other = nullptr;
        skillAndOther(contact, bomb, other);
        // Only the bomb is required. `other` may be null, as the blast is centred on the target
        // cell and not on what was touched.
        if (!bomb) return true;
        // Around the cell where it would have settled; that cell itself stays empty.
        for (RowCol cell : around(map_->getTargetCell())) {
            Bubble* hit = map_->grid().bubbleAt(cell);
            if (hit && !isGemPiece(hit)) removeBubble(hit);
        }
        bomb->removeZhaDan();
        fallCheck();
        return true;
    });
}

void RemoveLogic::disposeCaiQiuBall() {
    consume(contactListener_->rainbowList, [this](const Contact& contact) {
        Bubble* rainbow = nullptr;
        Bubble* touched = nullptr;
        skillAndOther(contact, rainbow, touched);
        if (!rainbow || !touched) return true;
        // A copy, not a reference: the loop below also removes the touched bubble, and the key
        // must outlive it.
        const std::string key = touched->data().key;
        const int lowest = map_->moveLayer()->lowestRow();
        const MapGrid& grid = map_->grid();
        // With the lowest occupied row at 14 the sweep starts at row 4; with it at 6, `max` holds
        // the start at row 0. `lowest` is taken before any removal, so the range doesn't shift as
        // bubbles go.
        for (int row = std::max(0, lowest - kRainbowReach); row < kGridRows; ++row) {
            for (int col = 0; col < columnsInRow(row); ++col) {
                Bubble* hit = grid.bubbleAt(row, col);
                if (hit && hit->data().key == key && !isGemPiece(hit)) removeBubble(hit);
            }
        }
        rainbow->removeCaiQiu();
        fallCheck();
        return true;
    });
}

// ---- rocks and clouds ----

void RemoveLogic::checkRoundBall(Bubble* bubble) {
    // Only an ordinary bubble breaks rocks and clears clouds.
    if (!bubble || bubble->data().kind != BubbleKind::Ordinary) return;
    // The fall check runs after each rock, so a later neighbour may have fallen by the time its
    // cell is read; the fresh lookup then finds it gone.
    for (RowCol cell : around(bubble->cell())) {
        Bubble* rock = map_->grid().bubbleAt(cell);
        if (rock && rock->data().kind == BubbleKind::Rock) {
            removeBubble(rock);
            fallCheck();
        }
    }
    checkRoundYunDuo(bubble);
}

// This takes a bubble of any kind; the restriction to ordinary ones lies in `checkRoundBall`. No
// fall check follows, unlike with rocks.
void RemoveLogic::checkRoundYunDuo(Bubble* bubble) {
    if (!bubble) return;
    for (RowCol cell : around(bubble->cell())) {
        Bubble* clouded = map_->grid().bubbleAt(cell);
        if (clouded && clouded->getIsFunction()) clouded->removeYunduo();
    }
}

}  // namespace game
