// The host-bridge library's exported interface: the native methods of the host class
// "com/quorvex/OpMain", bound by the Java VM through their names, and the load hook that hands
// the VM to the engine. Built only into the shared library (game/CMakeLists.txt).
//
// The host calls these on the engine's main thread (game/platform/host_callbacks.h says why).
// The second parameter is the host class for static native methods, the object otherwise; the
// game uses neither.

#include <jni.h>

#include <string>

#include "engine/platform/jni_support.h"
#include "game/platform/host_callbacks.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniSupport::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// A video or offer-wall reward of `coins` coins was earned.
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_coinsReward(JNIEnv* /*env*/, jobject /*host*/,
                                                           jint coins) {
    game::HostCallbacks::coinsReward(coins);
}

// The video did not complete.
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_coinsRewardFail(JNIEnv* /*env*/, jobject /*host*/) {
    game::HostCallbacks::coinsRewardFail();
}

// The purchase of `productId` succeeded. The text is read through its UTF-16 characters, so any
// Java string (null included, read as empty) arrives as valid UTF-8.
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_paySucc(JNIEnv* env, jobject /*host*/,
                                                       jstring productId) {
    game::HostCallbacks::paySucc(engine::JniSupport::readString(env, productId));
}

}  // extern "C"
