#pragma once
// One row of the two object catalogues, which share their layout: "CSV/BubbleDown.csv" (objects
// lying under a cell, the level files' "tile" entries) and "CSV/BubbleUp.csv" (overlays drawn
// over a bubble, the "F" key of a level's bubble entries).

#include <string>

namespace game {

struct CatalogueObject {
    std::string key;                  // column 0
    std::string text1;                // 1: kept, unused
    std::string armName;              // 2: armature of the object; also its flying goal items
    std::string text3, text4, text5;  // 3 to 5: kept, unused
    std::string armFile;              // 6: a pattern with two numbers when armFileCount > 0
    int armFileCount = 0;             // 7
    int number8 = 0;                  // 8: kept, unused
};

using Down_Ddata = CatalogueObject;
using Up_Ddata = CatalogueObject;

}  // namespace game
