#include "sdk/umeng/mob_click_cpp_delegate.h"

#include "engine/director/director.h"
#include "sdk/umeng/mob_click_cpp.h"

namespace umeng {

void MobClickCppDelegate::installMainLoop() {
    // Lives as long as the process: the scheduler holds only a plain pointer to its targets.
    static MobClickCppDelegate* const delegate = new MobClickCppDelegate();
    engine::Director::shared().scheduler().schedule(
        delegate, "umeng_mainloop", [](float dt) { MobClickCpp::mainloop(dt); }, 0);
}

}  // namespace umeng
