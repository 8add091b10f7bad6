#include "game/core/move_layer.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "game/core/bubble.h"
#include "game/core/bubble_down.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer_utility.h"
#include "game/core/physics_world.h"
#include "game/core/play_field.h"
#include "game/core/world_tags.h"
#include "game/data/level_data.h"

namespace game {

MoveLayer* MoveLayer::create(MapLayer* map) {
    MoveLayer* layer = engine::make<MoveLayer>();
    return layer->Init(map) ? layer : nullptr;
}

bool MoveLayer::Init(MapLayer* map) {
    if (!map) return false;
    mapLayer_ = map;
    world_ = map->world();
    gridAnchorBody_ = map->gridAnchorBody();
    readyAnchorBody_ = map->readyAnchorBody();
    step_ = kStartStep;
    // The band is measured against the play field, not the frame: the same touches must stop the
    // board at the same height on every screen. The field is taller than 1.4 times its width, so
    // the band lies around its middle.
    upperLimit_ = static_cast<int>(kPlayFieldHeight * 0.5f + 30);
    lowerLimit_ = static_cast<int>(kPlayFieldHeight * 0.5f - 30);
    buildGrid();
    utility_ = MoveLayerUtility::create(map, this);
    addChild(utility_);
    initBackgroundPos();
    return true;
}

void MoveLayer::buildGrid() {
    const LevelData& level = *LevelData::getInstance();
    MapGrid& grid = mapLayer_->grid();
    for (const LEVELDATA& entry : level.bubbles) {
        if (!IsValidPos(entry.x, entry.y)) {
            engine::Log::write(
                "level bubble \"%s\" at row %d, column %d is outside the grid; skipped",
                entry.key.c_str(), entry.x, entry.y);
            continue;
        }
        if (grid.bubbleAt(entry.x, entry.y)) {
            engine::Log::write(
                "level bubble \"%s\" at row %d, column %d: the cell is taken; skipped",
                entry.key.c_str(), entry.x, entry.y);
            continue;
        }
        Bubble* bubble = Bubble::create(entry, mapLayer_);
        if (!bubble) break;
        bubble->initBody(world_, gridAnchorBody_, RowCol(entry.x, entry.y), true,
                         ReadySlot::Waiting);
        mapLayer_->bubbleLayer()->addChild(bubble, kZBubbleLayer);
        mapLayer_->placeInGrid(bubble, RowCol(entry.x, entry.y));
    }
    for (const DOWNDATA& entry : level.tiles) {
        if (!IsValidPos(entry.x, entry.y)) {
            engine::Log::write(
                "level tile \"%s\" at row %d, column %d is outside the grid; skipped",
                entry.key.c_str(), entry.x, entry.y);
            continue;
        }
        BubbleDown* down = BubbleDown::create(entry);
        if (!down) continue;
        down->setPosition(mapLayer_->getPosByRowAndCol(entry.x, entry.y));
        mapLayer_->addChild(down, kZBottomObject);
        grid.setDownAt(entry.x, entry.y, down);
        down->setRowColIndex(entry.x, entry.y);
        downs_.push_back({RowCol(entry.x, entry.y), down});
    }
}

void MoveLayer::initBackgroundPos() {
    lowestY_ = getLowestY();
    if (lowestY_ < lowerLimit_) initMoveUp();
}

void MoveLayer::initMoveUp() {
    isMoving_ = true;
    utility_->moveUp();
    step_ *= kOpeningFactor;
    // The grid travels as nodes inside the bubble layer while the map opens.
    for (Bubble* bubble : mapLayer_->grid().bubbleList()) bubble->removeBody();
    showRowsInSight();
}

void MoveLayer::showRowsInSight() {
    // The bubble layer stands at the offset, so a row's cell centre with the offset is where it
    // is on screen; rows go down the screen as their index grows.
    const float top = kPlayFieldHeight + kSightMargin;
    int first = kGridRows;
    int last = -1;
    for (int row = 0; row < kGridRows; ++row) {
        const float y = mapLayer_->getPosByRowAndCol(row, 0).y;
        if (y > top) continue;
        if (y < -kSightMargin) break;
        first = std::min(first, row);
        last = row;
    }
    // Only the rows that came into sight or left it change.
    for (int row = std::min(first, firstRowInSight_); row <= std::max(last, lastRowInSight_);
         ++row) {
        const bool was = row >= firstRowInSight_ && row <= lastRowInSight_;
        const bool is = row >= first && row <= last;
        if (was != is) showRow(row, is);
    }
    firstRowInSight_ = first;
    lastRowInSight_ = last;
}

void MoveLayer::showRow(int row, bool shown) {
    const MapGrid& grid = mapLayer_->grid();
    if (grid.rowIsEmpty(row)) return;
    for (int col = 0; col < columnsInRow(row); ++col) {
        if (Bubble* bubble = grid.bubbleAt(row, col)) bubble->showLook(shown);
    }
}

float MoveLayer::getLowestY() {
    return utility_->getLowestY();
}

void MoveLayer::refreshOffset() {
    const float halfHeight = kPlayFieldHeight / 2;
    mapLayer_->setOffsetY(gridAnchorBody_->GetPosition().y * kWorldPointsPerMetre - halfHeight);
}

void MoveLayer::update(float dt) {
    refreshOffset();
    lowestRow_ = utility_->lowestRow();
    if (mapLayer_->getBubbleMoving() && mapLayer_->getLauncherBusy()) return;
    upBackground();
    const MapGrid& grid = mapLayer_->grid();
    for (const PlacedDown& placed : downs_) {
        if (grid.downAt(placed.cell.row, placed.cell.col) != placed.down) continue;
        placed.down->setPosition(mapLayer_->getPosByRowAndCol(placed.cell.row, placed.cell.col));
    }
    utility_->up_update(dt);
    utility_->down_update(dt);
}

bool MoveLayer::removalPending() const {
    for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        const engine::Node* node = nodeOf(body);
        if (!node || node->tag() != kTagBubbleArmature) continue;
        const Bubble* bubble = dynamic_cast<const Bubble*>(node->parent());
        if (bubble && (bubble->getIsWaitRemove() || bubble->getIsShanDianRemoving())) return true;
    }
    return false;
}

void MoveLayer::upBackground() {
    if (removalPending()) return;
    lowestY_ = getLowestY();
    if (!openingDone_) {
        showRowsInSight();
        if (lowestY_ >= lowerLimit_) {
            openingDone_ = true;
            stopMove();
            mapLayer_->setBroundBox();
            mapLayer_->initDownLayer();
            showBody();
            if (GameHud* hud = mapLayer_->hud()) hud->useMaoQiuTool();
            step_ = kStartStep;
            runAction(
                engine::Sequence::create({engine::DelayTime::create(kLaunchDelay),
                                          engine::CallFunc::create([this]() { initEnd(); })}));
        }
        return;
    }
    if (!waitingForBodies_.empty()) {
        // The band stays where the opening left it until every bubble in it has its body.
        giveWaitingBodies(kOpeningBodiesPerFrame);
        return;
    }
    showVisibleBubble();
    if (lowestY_ < lowerLimit_) {
        movingUp_ = true;
        moveUp();
    }
    if (movingUp_ && lowestY_ >= lowerLimit_) {
        movingUp_ = false;
        refreshOffset();
        stopMove();
        return;
    }
    // Once the top of the map is down at the HUD's top panel it stays there: without this test
    // the scroll would stop and start again every other frame and creep on down.
    const bool atPanel = mapLayer_->offsetY() + mapLayer_->upPanelHeight() + 30 <= 0;
    if (lowestY_ > upperLimit_ && !movingDown_) {
        if (!atPanel) {
            movingDown_ = true;
            moveDown();
        }
    } else if (movingDown_ && lowestY_ <= upperLimit_) {
        movingDown_ = false;
        refreshOffset();
        stopMove();
    } else {
        refreshOffset();
        // The top of the map has come down to the HUD's top panel.
        if (movingDown_ && mapLayer_->offsetY() + mapLayer_->upPanelHeight() + 30 <= 0) {
            movingDown_ = false;
            stopMove();
        }
    }
}

void MoveLayer::giveWaitingBodies(std::size_t count) {
    const MapGrid& grid = mapLayer_->grid();
    for (; count > 0 && !waitingForBodies_.empty(); --count) {
        if (Bubble* bubble = grid.bubbleAt(waitingForBodies_.front())) bubble->showBody2();
        waitingForBodies_.pop_front();
    }
}

void MoveLayer::initEnd() {
    // The launcher's first bubble flies into a band that has all its bodies, however long the
    // half second's frames were.
    giveWaitingBodies(waitingForBodies_.size());
    mapLayer_->initReadyBubble();
    mapLayer_->setMapReady(true);
}

void MoveLayer::showVisibleBubble() {
    // Only this pass takes bodies away and gives them back: while the band stays where it was
    // and no bubble was placed, every bubble is as the last pass left it.
    const MapGrid& grid = mapLayer_->grid();
    const int bodiesFromRow = lowestRow_ - kBodyRows;
    if (bodiesFromRow == bodiesFromRow_ && grid.placements() == placementsSorted_) return;
    bodiesFromRow_ = bodiesFromRow;
    placementsSorted_ = grid.placements();
    for (Bubble* bubble : grid.bubbleList()) {
        if (bubble->getRowIndex() < bodiesFromRow) {
            bubble->setIsSleep(true);
            if (bubble->getIsShow()) bubble->concealBody();
        } else {
            bubble->setIsSleep(false);
            if (!bubble->getIsShow()) bubble->showBody();
        }
    }
}

void MoveLayer::showBody() {
    // Only the rows in range get their bodies back: the next frame (showVisibleBubble, with the
    // lowest row found this frame) would take the others' away again, and making and dropping
    // two thousand bodies and their joints in two frames is the spike a tall level's opening
    // would show. Those get theirs over the next frames, before the launcher appears. The
    // armatures stay where they are: the scroll moved the bubble layer, not them, so each
    // already stands on its cell.
    const int firstRowWithBody = utility_->lowestRow() - kBodyRows;
    for (Bubble* bubble : mapLayer_->grid().bubbleList()) {
        if (bubble->getRowIndex() >= firstRowWithBody) {
            waitingForBodies_.push_back(RowCol(bubble->getRowIndex(), bubble->getColumnIndex()));
            bubble->showLook(true);  // it may have been out of sight on a short screen
        } else {
            bubble->concealWithoutBody();
        }
    }
}

void MoveLayer::moveUp() {
    utility_->moveUp();
}

void MoveLayer::moveDown() {
    utility_->moveDown();
}

void MoveLayer::stopMove() {
    utility_->stopMove();
}

}  // namespace game
