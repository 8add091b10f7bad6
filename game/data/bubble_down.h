#pragma once
// An object lying under a grid cell (a level file's "tile" entry), drawn by the armature of its
// catalogue row. The scrolling that builds the level places it, adds it to the map layer and
// stores it in the grid.

#include <string>

#include "engine/armature/armature.h"
#include "engine/scene/node.h"
#include "game/data/catalogue_object.h"
#include "game/data/level_data.h"

namespace game {

class MapLayer;

class BubbleDown : public engine::Node {
public:
    // Null when the object's armature cannot be created (logged).
    static BubbleDown* create(const DOWNDATA& entry, MapLayer* map);

    // Plays "star_Hit", then "star_Static" once it has run through.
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
    bool init(const DOWNDATA& entry);

    Down_Ddata down_;
    engine::Armature* armature_ = nullptr;
    int row_ = -1;
    int col_ = -1;
};

}  // namespace game
