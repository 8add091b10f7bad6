// UTF-8 and UTF-16 for the Java side: malformed text never fails, and well-formed text makes
// the round trip unchanged.
#include "engine/base/utf16.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string utf8 = fuzz::text(data, size);
    const std::u16string wide = engine::utf8ToUtf16(utf8);
    const std::string back = engine::utf16ToUtf8(wide);
    // What comes back is well-formed, so it survives a second trip exactly.
    if (engine::utf16ToUtf8(engine::utf8ToUtf16(back)) != back) __builtin_trap();

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const std::string fromUnits = engine::utf16ToUtf8(units);
    if (engine::utf16ToUtf8(engine::utf8ToUtf16(fromUnits)) != fromUnits) __builtin_trap();
    return 0;
}
