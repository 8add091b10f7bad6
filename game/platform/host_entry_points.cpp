// The host-bridge library's exported interface: the native methods of the host class
// "com/quorvex/OpMain", bound by the Java VM through their names, and the load hook that hands
// the VM to the engine. Built into the shared library, and into the programs that start a Java
// VM of their own, which bind the methods with `BindHostNatives` (game/CMakeLists.txt).
//
// The host may call these on any thread. On the engine's main thread they act at once; from
// another thread (a video finishing on the host's own thread) their work waits for the start of
// the next frame, in arrival order, because the game's code runs on the main thread only
// (game/platform/host_callbacks.h). Java arguments are read on the calling thread first: its
// environment is valid there only. The second parameter is the host class for static native
// methods, the object otherwise; the game uses neither.

#include "game/platform/host_entry_points.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/jni_support.h"
#include "game/platform/host_callbacks.h"

namespace {
void onMainThread(engine::TaskQueue::Task work) {
    // Logged only on the main thread: the log is not thread-safe, and a refusal means the host
    // called back thousands of times without a frame between.
    const bool mainThread = engine::Director::shared().isMainThread();
    if (!engine::Director::shared().runOnMainThread(std::move(work)) && mainThread) {
        engine::Log::write("host bridge: a host callback was refused");
    }
}
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniSupport::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// A video or offer-wall reward of `coins` coins was earned.
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_coinsReward(JNIEnv* /*env*/, jobject /*host*/,
                                                           jint coins) {
    onMainThread([coins] { game::HostCallbacks::coinsReward(coins); });
}

// The video did not complete.
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_coinsRewardFail(JNIEnv* /*env*/, jobject /*host*/) {
    onMainThread([] { game::HostCallbacks::coinsRewardFail(); });
}

// The purchase of `productId` succeeded. The text is read through its UTF-16 characters, so any
// Java string (null included, read as empty) arrives as valid UTF-8.
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_paySucc(JNIEnv* env, jobject /*host*/,
                                                       jstring productId) {
    std::string id = engine::JniSupport::readString(env, productId);
    onMainThread([id = std::move(id)] { game::HostCallbacks::paySucc(id); });
}

}  // extern "C"

namespace game {

bool BindHostNatives(JNIEnv* env) {
    if (!env) return false;
    jclass host = env->FindClass(kHostClass);
    if (!host) {
        env->ExceptionClear();
        engine::Log::write("host bridge: no class %s to bind the native methods of", kHostClass);
        return false;
    }
    const JNINativeMethod methods[] = {
        {const_cast<char*>("coinsReward"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_com_quorvex_OpMain_coinsReward)},
        {const_cast<char*>("coinsRewardFail"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_quorvex_OpMain_coinsRewardFail)},
        {const_cast<char*>("paySucc"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_quorvex_OpMain_paySucc)},
    };
    const bool bound = env->RegisterNatives(host, methods, 3) == JNI_OK;
    if (!bound) {
        env->ExceptionClear();  // NoSuchMethodError: the class lacks one of them
        engine::Log::write("host bridge: %s does not declare the game's native methods",
                           kHostClass);
    }
    env->DeleteLocalRef(host);
    return bound;
}

}  // namespace game
