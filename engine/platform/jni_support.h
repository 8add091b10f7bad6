#pragma once
// The engine's side of the Java native interface: it keeps the Java VM the host hands over when
// the game's library is loaded, gives each thread its JNI environment and finds the host's static
// methods by name and signature.
//
// The game's host-bridge library defines JNI_OnLoad and passes the VM to `JniSupport::setJavaVM`;
// the engine defines no JNI entry point and does not link the JVM. Without a VM (the desktop game,
// most tests) every look-up answers "not found" and nothing touches Java. Built without a JDK
// (BUBBLE_HAVE_JNI undefined) the same calls compile to that answer, over opaque stand-in types.
//
// Single-threaded like the rest of the engine: set the VM before any look-up.

#include <string>

#ifdef BUBBLE_HAVE_JNI
#include <jni.h>
#endif

namespace engine {

#ifdef BUBBLE_HAVE_JNI
using JniVm = JavaVM;
using JniEnv = JNIEnv;
using JniObject = jobject;
using JniClass = jclass;
using JniString = jstring;
using JniMethodId = jmethodID;
#else
struct JniVmStandIn;
struct JniEnvStandIn;
struct JniObjectStandIn;
struct JniMethodStandIn;
using JniVm = JniVmStandIn;
using JniEnv = JniEnvStandIn;
using JniObject = JniObjectStandIn*;
using JniClass = JniObject;
using JniString = JniObject;
using JniMethodId = JniMethodStandIn*;
#endif

// A static Java method ready to be called on `env`. `owner` is a local reference to the class,
// released by the caller with `JniSupport::releaseLocal` when done.
struct JavaStaticMethod {
    JniEnv* env = nullptr;
    JniClass owner = nullptr;
    JniMethodId method = nullptr;
};

class JniSupport {
public:
    // Called by the library's load hook; nullptr forgets the VM again (unload, tests).
    static void setJavaVM(JniVm* vm);
    static JniVm* javaVM();

    // The calling thread's environment, attaching the thread on first use; a thread attached here
    // is detached when it ends. Nullptr without a VM or when attaching fails (logged).
    static JniEnv* currentEnv();

    // Finds `className` ("com/example/Host") and its static method with the JNI `signature`.
    // False, with `out` empty, nothing left to release and no Java exception pending, when there
    // is no VM, no such class or no such method (the last two are logged).
    static bool findStaticMethod(JavaStaticMethod& out, const char* className,
                                 const char* methodName, const char* signature);

    // Clears a pending Java exception (a host method that threw); true, and a log line, if one
    // was pending. Further JNI calls are not allowed while one is.
    static bool clearPendingException(JniEnv* env);

    // A new local Java string holding `utf8`; nullptr without an environment.
    static JniString newString(JniEnv* env, const std::string& utf8);
    // The UTF-8 text of a Java string; empty for null.
    static std::string readString(JniEnv* env, JniString text);
    // Deletes a local reference; null references and a null environment are ignored.
    static void releaseLocal(JniEnv* env, JniObject ref);
};

}  // namespace engine
