// Level files: whatever the file, the level reader keeps a level it can start or the one before.
#include "fuzz/fuzz_support.h"
#include "game/data/level_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchAsContent("Level");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("Level/Level_1.json", data, size);
    game::LevelData::destroyInstance();
    game::LevelData::getInstance()->InitLveleData(1);
    return 0;
}
