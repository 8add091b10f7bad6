// The settings store as a round trip: whatever file a folder holds at the start (damaged,
// foreign, huge numbers), what the game then sets and flushes reads back after a restart, with
// its type; what it removes stays removed; a NaN or an infinity is refused and changes nothing.
#include <dirent.h>
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/platform/settings_store.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Expected {
    enum Kind { String, Bool, Int, Float, Removed } kind;
    std::string text;
    bool flag = false;
    int number = 0;
    float real = 0;
};

std::string folder;

void emptyFolder() {
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") ::unlink((folder + "/" + name).c_str());
        }
        ::closedir(dir);
    }
}

bool readsBack(const engine::SettingsStore& store, const std::string& key, const Expected& e) {
    switch (e.kind) {
        case Expected::String:
            return store.getString(key, "\x01 fallback") == e.text;
        case Expected::Bool:
            return store.contains(key) && store.getBool(key, !e.flag) == e.flag;
        case Expected::Int:
            return store.contains(key) && store.getInt(key, e.number ^ 1) == e.number;
        case Expected::Float:
            return store.contains(key) && store.getFloat(key) == e.real;
        case Expected::Removed:
            return !store.contains(key);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    folder = fuzz::scratchFolder() + "/data";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    emptyFolder();
    const std::string startFile = input.ConsumeRandomLengthString(4096);
    if (input.ConsumeBool()) {
        fuzz::writeScratch("data/settings.json", reinterpret_cast<const uint8_t*>(startFile.data()),
                           startFile.size());
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setDataFolder(folder);

    std::map<std::string, Expected> expected;
    while (input.remaining_bytes() > 0) {
        // Few keys, so that sets, removals and refusals meet on one key.
        const std::string key = input.ConsumeRandomLengthString(4);
        Expected e{};
        switch (input.ConsumeIntegralInRange(0, 4)) {
            case 0:
                e.kind = Expected::String;
                e.text = input.ConsumeRandomLengthString(64);
                store.setString(key, e.text);
                break;
            case 1:
                e.kind = Expected::Bool;
                e.flag = input.ConsumeBool();
                store.setBool(key, e.flag);
                break;
            case 2:
                e.kind = Expected::Int;
                e.number = input.ConsumeIntegral<int>();
                store.setInt(key, e.number);
                break;
            case 3: {
                e.kind = Expected::Float;
                e.real = input.ConsumeFloatingPoint<float>();
                store.setFloat(key, e.real);
                if (!std::isfinite(e.real)) continue;  // refused: the key keeps what it had
                break;
            }
            default:
                e.kind = Expected::Removed;
                store.remove(key);
                break;
        }
        expected[key] = e;
    }
    if (!store.flush()) __builtin_trap();
    for (const auto& [key, e] : expected) {
        if (!readsBack(store, key, e)) __builtin_trap();
    }
    store.setDataFolder(folder);  // the restart
    for (const auto& [key, e] : expected) {
        if (!readsBack(store, key, e)) __builtin_trap();
    }
    return 0;
}
