#pragma once
// Runs the analytics SDK's main loop: a small object on the engine's scheduler that passes every
// frame's time to `MobClickCpp::mainloop`. Nothing pauses it; ending the director drops it with
// every other timer, and installing again brings it back.

#include "engine/base/ref.h"

namespace umeng {

class MobClickCppDelegate : public engine::Ref {
public:
    // Installed once at start-up; installing again keeps a single call per frame.
    static void installMainLoop();

private:
    MobClickCppDelegate() = default;
};

}  // namespace umeng
