#include "game/core/move_layer_utility.h"

#include "engine/director/director.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/physics_world.h"

namespace game {

MoveLayerUtility* MoveLayerUtility::create(MapLayer* map, MoveLayer* moveLayer) {
    MoveLayerUtility* utility = engine::make<MoveLayerUtility>();
    return utility->Init(map, moveLayer) ? utility : nullptr;
}

bool MoveLayerUtility::Init(MapLayer* map, MoveLayer* moveLayer) {
    if (!map || !moveLayer) return false;
    mapLayer_ = map;
    moveLayer_ = moveLayer;
    world_ = map->world();
    gridAnchorBody_ = map->gridAnchorBody();
    readyAnchorBody_ = map->readyAnchorBody();
    return true;
}

float MoveLayerUtility::getLowestY() {
    const MapGrid& grid = mapLayer_->grid();
    const float offsetY = mapLayer_->offsetY();
    lowestRow_ = 0;
    float best = kNoBubble;
    for (int row = 0; row < kGridRows; ++row) {
        if (grid.rowIsEmpty(row)) continue;  // the same answer, without visiting its cells
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubble* bubble = grid.bubbleAt(row, col);
            if (!bubble || !bubble->armature()) continue;
            const float y = bubble->armature()->position().y + offsetY;
            if (!(y < best)) continue;
            best = y;
            lowestRow_ = row;
            const BUBBLE_DATA& data = bubble->data();
            if (data.armFileCount <= 0 && data.kind != BubbleKind::Gem) continue;
            around_.clear();
            GetAround(row, col, around_);
            for (const RowCol& n : around_) {
                if (!grid.bubbleAt(n)) continue;
                const float c = mapLayer_->getPosByRowAndCol(n.row, n.col).y;
                // The cell centre already holds the offset; the comparison adds it once more.
                if (c + offsetY < best) {
                    best = c;
                    lowestRow_ = n.row;
                }
            }
        }
    }
    return best;
}

void MoveLayerUtility::moveUp() {
    moveLayer_->setIsMoving(true);
    movingUp_ = true;
}

void MoveLayerUtility::moveDown() {
    moveLayer_->setIsMoving(true);
    movingDown_ = true;
}

void MoveLayerUtility::stopMove() {
    moveLayer_->setIsMoving(false);
    movingUp_ = false;
    movingDown_ = false;
    mapLayer_->bubbleLayer()->setPosition(0, mapLayer_->offsetY());
}

void MoveLayerUtility::moveAnchorBy(float metres) {
    const float halfWidth = mapLayer_->playFieldWidth() / 2;
    gridAnchorBody_->SetTransform(
        b2Vec2(halfWidth / kWorldPointsPerMetre, gridAnchorBody_->GetPosition().y + metres), 0);
    mapLayer_->bubbleLayer()->setPosition(0, mapLayer_->offsetY());
}

void MoveLayerUtility::up_update(float) {
    if (!movingUp_) return;
    if (getLowestY() < moveLayer_->lowerLimit()) {
        moveAnchorBy(moveLayer_->getStep());
    } else {
        stopMove();
    }
}

void MoveLayerUtility::down_update(float) {
    if (!movingDown_) return;
    if (getLowestY() > moveLayer_->upperLimit()) {
        moveAnchorBy(-moveLayer_->getStep());
    } else {
        stopMove();
    }
}

}  // namespace game
