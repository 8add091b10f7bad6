#pragma once
// For programs that start a Java VM themselves (the desktop's Java host): the VM never loads
// the game's library by name, so the program hands the VM over through the library's own load
// hook (JNI_OnLoad, declared by <jni.h>) and then binds the host class's native methods to the
// game's entry points. Needs the JDK's headers; built where the build found them.

#include <jni.h>

namespace game {

constexpr const char* kHostClass = "com/quorvex/OpMain";

// Binds `coinsReward`, `coinsRewardFail` and `paySucc` of the host class. False, logged and no
// Java exception left pending, when the class cannot be found or lacks one of them.
bool BindHostNatives(JNIEnv* env);

}  // namespace game
