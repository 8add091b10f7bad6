// The host library's exported way in for the phone's renderer: the native methods of our
// surface class "com/bubblecore/engine/GameSurface", bound by the Java VM through their names.
// Built only into the shared library (game/CMakeLists.txt). Called on the rendering thread,
// which is the engine's main thread.

#include <jni.h>

#include "engine/base/geometry.h"
#include "game/app/native_start.h"

extern "C" {

// The surface exists (again) with this size in pixels.
JNIEXPORT void JNICALL Java_com_bubblecore_engine_GameSurface_nativeInit(JNIEnv* /*env*/,
                                                                         jclass /*surface*/,
                                                                         jint width, jint height) {
    game::NativeStart(engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

JNIEXPORT void JNICALL Java_com_bubblecore_engine_GameSurface_nativeRender(JNIEnv* /*env*/,
                                                                           jclass /*surface*/) {
    game::NativeFrame();
}

JNIEXPORT void JNICALL Java_com_bubblecore_engine_GameSurface_nativeOnPause(JNIEnv* /*env*/,
                                                                            jclass /*surface*/) {
    game::NativePause();
}

JNIEXPORT void JNICALL Java_com_bubblecore_engine_GameSurface_nativeOnResume(JNIEnv* /*env*/,
                                                                             jclass /*surface*/) {
    game::NativeResume();
}

JNIEXPORT void JNICALL Java_com_bubblecore_engine_GameSurface_nativeExit(JNIEnv* /*env*/,
                                                                         jclass /*surface*/) {
    game::NativeEnd();
}

}  // extern "C"
