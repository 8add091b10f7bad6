// The UI configuration file and the look-ups the screens make in it.
#include "fuzz/fuzz_support.h"
#include "game/data/ui_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchAsContent("UI");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("UI/ui_cfg.json", data, size);
    // The instance is shared by the process; a new one keeps entries of an earlier input out of
    // the look-ups.
    game::UiConfig::destroyInstance();
    game::UiConfig* config = game::UiConfig::getInstance();
    config->InitUiConfig("UI/ui_cfg.json");
    // The indices begin below zero, so each look-up also meets a negative index, whatever number
    // of entries the input defines.
    for (int i = -1; i <= 31; ++i) {
        config->getScrollViewBg(i);
        config->getScrollMenuPic(i);
        config->getHaveGuid(i);
        config->getGuidPicArray(i);
    }
    return 0;
}
