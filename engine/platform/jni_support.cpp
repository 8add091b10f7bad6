#include "engine/platform/jni_support.h"

#include <set>

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/utf16.h"

namespace engine {
namespace {
// Threads may ask for their environment while the main thread hands the VM over.
std::atomic<JniVm*> g_vm{nullptr};
}  // namespace

void JniSupport::setJavaVM(JniVm* vm) {
    g_vm.store(vm);
}
JniVm* JniSupport::javaVM() {
    return g_vm.load();
}

#ifdef BUBBLE_HAVE_JNI

namespace {
constexpr jint kVersion = JNI_VERSION_1_4;

// A thread that `currentEnv` attached leaves the VM when it ends: a JVM waits for attached
// threads before it shuts down, and Android aborts when one exits still attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

jint attachCurrentThread(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// The exception's own text (its toString), for the log.
std::string describe(JNIEnv* env, jthrowable thrown) {
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    jstring text =
        toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    env->ExceptionClear();  // toString itself may throw; the description is only for the log
    std::string result = text ? JniSupport::readString(env, text) : "(no description)";
    JniSupport::releaseLocal(env, text);
    JniSupport::releaseLocal(env, objectClass);
    return result;
}
}  // namespace

JniEnv* JniSupport::currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        Log::write("JNI: the Java VM refuses interface version 1.4 (error %d)", state);
        return nullptr;
    }
    if (attachCurrentThread(vm, &env) != JNI_OK) {
        Log::write("JNI: could not attach this thread to the Java VM");
        return nullptr;
    }
    t_attached.vm = vm;
    return env;
}

namespace {
// The host is asked the same questions again and again (the video screen polls every 0.2 s):
// a missing class or method is worth one line, not one per call.
void logMissingOnce(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) Log::write("JNI: %s not found", what.c_str());
}
}  // namespace

bool JniSupport::findStaticMethod(JavaStaticMethod& out, const char* className,
                                  const char* methodName, const char* signature) {
    out = JavaStaticMethod{};
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = currentEnv();
    if (!env) return false;
    clearPendingException(env);  // a look-up is not allowed while one is pending
    jclass owner = env->FindClass(className);
    if (!owner) {
        env->ExceptionClear();  // NoClassDefFoundError, or a failing static initialiser
        logMissingOnce(std::string("class ") + className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(owner, methodName, signature);
    if (!method) {
        env->ExceptionClear();  // NoSuchMethodError
        env->DeleteLocalRef(owner);
        logMissingOnce(std::string("static method ") + className + "." + methodName + signature);
        return false;
    }
    out = JavaStaticMethod{env, owner, method};
    return true;
}

bool JniSupport::clearPendingException(JniEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    Log::write("JNI: cleared a Java exception: %s", describe(env, thrown).c_str());
    releaseLocal(env, thrown);
    return true;
}

JniString JniSupport::newString(JniEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(utf8);
    if (units.size() > static_cast<size_t>(INT32_MAX)) {
        Log::write("JNI: text of %zu bytes is too long for a Java string", utf8.size());
        return nullptr;
    }
    const std::vector<jchar> chars(units.begin(), units.end());
    static const jchar kEmpty = 0;
    jstring text =
        env->NewString(chars.empty() ? &kEmpty : chars.data(), static_cast<jsize>(chars.size()));
    if (!text) clearPendingException(env);  // OutOfMemoryError
    return text;
}

std::string JniSupport::readString(JniEnv* env, JniString text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    if (length <= 0) return {};
    std::vector<jchar> chars(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, chars.data());
    return utf16ToUtf8(std::u16string(chars.begin(), chars.end()));
}

void JniSupport::releaseLocal(JniEnv* env, JniObject ref) {
    if (env && ref) env->DeleteLocalRef(ref);
}

#else  // no JDK: there is never an environment, so nothing is ever found

JniEnv* JniSupport::currentEnv() {
    return nullptr;
}

bool JniSupport::findStaticMethod(JavaStaticMethod& out, const char*, const char*, const char*) {
    out = JavaStaticMethod{};
    return false;
}

bool JniSupport::clearPendingException(JniEnv*) {
    return false;
}
JniString JniSupport::newString(JniEnv*, const std::string&) {
    return nullptr;
}
std::string JniSupport::readString(JniEnv*, JniString) {
    return {};
}
void JniSupport::releaseLocal(JniEnv*, JniObject) {}

#endif

}  // namespace engine
