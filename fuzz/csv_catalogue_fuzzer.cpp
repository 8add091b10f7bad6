// The CSV reader and the tables read through it: the three bubble catalogues and the level
// map's points, all from the same input, with their look-ups.
#include "fuzz/fuzz_support.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/hcsv_file.h"
#include "game/data/level_map_data.h"
#include "game/data/up_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    // Naming CSV here keeps the game's own folder of that name from being linked in, so the four
    // tables written for each input are real files in the scratch folder.
    fuzz::useScratchAsContent("CSV");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* table :
         {"CSV/Bubble.csv", "CSV/BubbleDown.csv", "CSV/BubbleUp.csv", "CSV/Point.csv"}) {
        fuzz::writeScratch(table, data, size);
    }
    game::HCSVFile file;
    if (!file.openFile("CSV/Bubble.csv")) __builtin_trap();
    // Both bounds run one past the end on purpose: with two rows, row takes 0, 1 and 2, and every
    // row is also asked for a cell beyond its last. getData has to give a non-null pointer for
    // those too.
    for (unsigned row = 0; row <= file.rowCount(); ++row) {
        for (unsigned col = 0; col <= file.cellCount(row); ++col) {
            if (!file.getData(row, col)) __builtin_trap();
        }
    }
    file.findColsData(0, "N");

    // The catalogues are process-wide, so rows from the previous input would still be there.
    // Destroying them first makes the look-ups below work on tables read from this input.
    game::BubbleData::destroyInstance();
    game::DownData::destroyInstance();
    game::UpData::destroyInstance();
    game::LevelMapData::destroyInstance();
    game::BubbleData* bubbles = game::BubbleData::SharedBubbleDate();
    bubbles->initData();
    for (const game::BUBBLE_DATA& bubble : bubbles->GetBubbleDate()) {
        game::BubbleArmatureName(bubble);
        bubbles->GetBubbleDateByKey(bubble.key);
    }
    bubbles->GetBubbleDateByKey("no such key");
    game::DownData::SharedDownDate()->initData();
    game::DownData::SharedDownDate()->GetDownDateByKey("no such key");
    game::UpData::SharedUpDate()->initData();
    game::LevelMapData* map = game::LevelMapData::ShareLevelMapData();
    // Pages start at -1 and end one above kPageCount, so the look-up is tried outside both ends of
    // the range.
    for (int page = -1; page <= game::LevelMapData::kPageCount + 1; ++page) {
        map->GetMapLevelData(page);
    }
    map->GetUserLevelDataByID(1);
    return 0;
}
