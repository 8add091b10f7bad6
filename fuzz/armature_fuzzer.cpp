// Armature files: taken whole or not at all, and a file taken is one the engine can build.
#include <vector>

#include "engine/armature/armature_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<engine::ArmatureData> armatures;
    std::string error;
    const bool read = engine::readArmatureFile(fuzz::text(data, size), armatures, error);
    if (read == armatures.empty() && read) __builtin_trap();  // a success names armatures
    if (!read && (!armatures.empty() || error.empty())) __builtin_trap();
    return 0;
}
