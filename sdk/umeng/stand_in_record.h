#pragma once
// What the analytics stand-in was told, for tests. Not part of the real SDK.
//
// Each call is one line in the order received, its arguments written as in code:
//   doNotCallItFromYourCode("0123456789abcdef01234567", "")   startLevel("01")   setUserLevel(7)
// and a null text as null. The per-frame `mainloop` is only counted, so a long session keeps a
// short record.

#include <string>
#include <vector>

namespace umeng {

class StandInRecord {
public:
    static const std::vector<std::string>& calls();
    static int mainloopCalls();
    // The sum of the frame times passed to `mainloop`.
    static double mainloopSeconds();
    static void clear();

    // Used by the stand-in itself.
    static void add(std::string call);
    static void addMainloop(float dt);
    // `text` in double quotes, or null.
    static std::string quoted(const char* text);
};

}  // namespace umeng
