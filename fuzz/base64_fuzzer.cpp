// The saved progress's Base64: decoding never fails, and what is encoded decodes back.
#include "fuzz/fuzz_support.h"
#include "game/state/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::text(data, size);
    game::parseStr(bytes);
    const std::string encoded = game::encryptStr(bytes.data(), static_cast<int>(bytes.size()));
    if (game::parseStr(encoded) != bytes) __builtin_trap();
    return 0;
}
