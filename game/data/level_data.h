#pragma once
// The level being started, read from "Level/Level_%d.json": the bubbles hanging in the grid, the
// objects under cells, the launcher's pool, the star thresholds, the goal and the shots.
// Refilled at every level start; a file that is missing or not a JSON object changes nothing,
// so the level read before stays.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

namespace game {

// One bubble of the grid.
struct LEVELDATA {
    std::string key = "N";  // bubble catalogue key
    int x = 0;              // row, 0 at the top
    int y = 0;              // column
    int T = 0;              // kept, no rule reads it
    int I = 0;              // piece of a multi-cell kind
    int C = 0;              // colour index
    std::string F = "N";    // overlay catalogue key, "N" for none
};

// An object under a cell ("tile") or an entry of "sub".
struct CellObject {
    std::string key;
    int x = 0;  // row
    int y = 0;  // column
    int T = 0;  // kept, unused
};
using DOWNDATA = CellObject;
using UPATA = CellObject;

// What a level's goal items are, from the goal's "Type". A number no kind knows keeps its value
// and has no goal items.
enum class GoalKind {
    BottomObjects = 0,      // the objects under the cells, collected when uncovered
    BubblesOfArmature = 1,  // bubbles drawn with the goal's catalogue armature
    Gems = 2,               // gems, counted by their main piece
};

// A kind the launcher may load.
struct ObjChance {
    std::string Key;
    int P = 0;           // kept; the draw among eligible kinds is uniform
    bool found = false;  // owned by the launcher's next-bubble choice
};

class LevelData {
public:
    static LevelData* getInstance();
    static void destroyInstance();

    // Reads the level's file; false (and nothing changed) when it is missing or not an object.
    // Entries without their key are skipped and a bubble without "F" gets "N", each logged.
    bool InitLveleData(int level);

    std::vector<LEVELDATA> bubbles;
    std::vector<DOWNDATA> tiles;
    std::vector<UPATA> subs;
    std::vector<ObjChance> objChances;
    int star1 = 0, star2 = 0, star3 = 0;
    GoalKind goalType = GoalKind::BottomObjects;
    int goalNumber = 0;
    std::string goalKey;
    int ballNumber = 0;

private:
    static LevelData* sInstance;
};

}  // namespace game
