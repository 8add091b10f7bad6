#pragma once
// The level buttons of the level map, "CSV/Point.csv": each level's number, place and map page.
// Read once, on first use; its row count is the number of designed levels.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <array>
#include <memory>
#include <vector>

#include "game/data/hcsv_file.h"

namespace game {

// One row of "CSV/Point.csv" (row 0 is the header).
struct UserLevelData {
    int id = 0;      // level number
    float x = 0;     // button x on its page
    float y = 0;     // button y, measured down from the top of a 1280-point page
    int value3 = 0;  // kept, unused
    int page = 0;    // map page, 1 to 10
};

class LevelMapData {
public:
    static constexpr int kPageCount = 10;
    // The table's path; the global game state hands the same path out.
    static constexpr const char* kPointFile = "CSV/Point.csv";

    // Created and read on the first call.
    static LevelMapData* ShareLevelMapData();
    static void destroyInstance();

    // Reads the table once. A row whose page lies outside 1 to 10 stays in the list of all rows
    // (it is a level) but joins no page, with a log line.
    void initData();
    const std::vector<UserLevelData>& GetUserLevelData() const { return all_; }
    // The rows of a page 1 to 10; 0 gives all rows; any other page none.
    const std::vector<UserLevelData>& GetMapLevelData(int page) const;
    // The first row with the number; the last row when none has it; zeros for an empty table.
    UserLevelData GetUserLevelDataByID(int id) const;

    int getLevelLayerY() const { return levelLayerY_; }
    void setLevelLayerY(int y) { levelLayerY_ = y; }

private:
    std::unique_ptr<HCSVFile> file_;
    std::vector<UserLevelData> all_;
    std::array<std::vector<UserLevelData>, kPageCount + 1> pages_;  // index 0 unused
    int levelLayerY_ = 0;

    static LevelMapData* m_LevelData;
};

}  // namespace game
