// Property lists, the physics shape files among them: any text gives a value or an empty
// dictionary, never a crash.
#include "engine/content/plist_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PlistReader::readString(fuzz::text(data, size), "fuzz");
    return 0;
}
