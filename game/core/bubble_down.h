#pragma once
// An object lying under a grid cell (a level's "tile" entry, such as a star to uncover), drawn by
// the armature its bottom-object catalogue row names. The scrolling layer places it at the cell,
// adds it to the map layer and keeps it in the grid of bottom objects.

#include "engine/armature/armature.h"
#include "engine/scene/node.h"
#include "game/data/catalogue_object.h"
#include "game/data/level_data.h"

namespace game {

class BubbleDown : public engine::Node {
public:
    static constexpr int kArmatureTag = 1;
    static constexpr int kArmatureZOrder = 2;

    // The node for a "tile" entry. An armature name that no registered file defines leaves the
    // node without a look (logged) but still there, so the cell keeps counting as a goal object.
    static BubbleDown* create(const DOWNDATA& entry);

    // The object's hit ("star_Hit"), then back to "star_Static" when the hit has played.
    void playHit();

    const Down_Ddata& down() const { return down_; }
    engine::Armature* armature() const { return armature_; }

    int getRowIndex() const { return row_; }
    void setRowIndex(int row) { row_ = row; }
    int getColIndex() const { return col_; }
    void setColIndex(int col) { col_ = col; }
    void setRowColIndex(int row, int col) {
        row_ = row;
        col_ = col;
    }

private:
    void init(const DOWNDATA& entry);

    Down_Ddata down_;
    engine::Armature* armature_ = nullptr;  // a child, owned by the node tree
    int row_ = -1;
    int col_ = -1;
};

}  // namespace game
