// The picture manifest: any manifest gives sizes and looks or nothing for a picture.
#include <string>

#include "engine/content/picture_cache.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchAsContent("pictures,pictures.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("pictures/fuzz.json", data, size);
    fuzz::writeScratch("pictures.json", data, size);
    engine::PictureCache& cache = engine::PictureCache::shared();
    cache.removeAll();
    for (const char* name : {"bubble.png", "Bubble/bubble_red.png", "", "a", "missing.png"}) {
        cache.find(name);
    }
    // Names the manifest may hold: any short run of its text.
    const std::string text = fuzz::text(data, size);
    for (std::size_t at = 0; at + 1 < text.size() && at < 4096; at += 7) {
        cache.find(text.substr(at, 12));
    }
    return 0;
}
