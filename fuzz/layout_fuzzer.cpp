// Layout files: a document or a reason, and a document builds its widgets.
#include "engine/base/release_pool.h"
#include "engine/ui/layout_parser.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchAsContent("UI");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto document = engine::parseLayout(fuzz::text(data, size), error);
    // Traps in both bad cases: no document and no reason, or a document together with an error
    // text.
    if (!document == error.empty()) __builtin_trap();
    if (!document) return 0;
    fuzz::writeScratch("UI/fuzz.json", data, size);
    // Every input uses the same path, so a layout kept from the previous input must go before the
    // load.
    engine::LayoutReader::shared().purgeCache();
    engine::WidgetContainer* container = engine::LayoutReader::shared().load("UI/fuzz.json");
    if (!container) __builtin_trap();
    // No frame loop runs here to empty the pool between inputs, so it is drained by hand once the
    // container is no longer needed.
    engine::ReleasePool::shared().drain();
    return 0;
}
