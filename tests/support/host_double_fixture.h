#pragma once
// The host-bridge library loaded into the test JVM with the host doubles of
// tests/game/platform/jvm/java (com.bubbletest.HostDouble drives them): tests set the host's
// answers and read the journal of the host methods the game called. Used by the executables
// that link only the host-bridge library (tests/CMakeLists.txt, bubble_host_bridge_test).

#include <gtest/gtest.h>

#include <cstdarg>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/jni_support.h"
#include "support/jvm_fixture.h"

namespace bubble_test {

#ifdef BUBBLE_HAVE_JNI

constexpr const char* kHostDriver = "com/bubbletest/HostDouble";

// Calls a static void method of the driver; a Java exception fails the test.
inline void callDriver(JNIEnv* env, const char* name, const char* signature, ...) {
    jclass driver = env->FindClass(kHostDriver);
    jmethodID method = driver ? env->GetStaticMethodID(driver, name, signature) : nullptr;
    if (method) {
        va_list arguments;
        va_start(arguments, signature);
        env->CallStaticVoidMethodV(driver, method, arguments);
        va_end(arguments);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    EXPECT_NE(method, nullptr) << name;
    env->DeleteLocalRef(driver);
}

// Loads the library into the JVM, once per process. True when its load hook handed the VM to
// the engine.
inline bool loadBridge(JNIEnv* env) {
    static const bool handedOver = [env] {
        JavaVM* vm = engine::JniSupport::javaVM();
        engine::JniSupport::setJavaVM(nullptr);
        jstring path = env->NewStringUTF(BUBBLE_HOST_BRIDGE_LIBRARY);
        callDriver(env, "load", "(Ljava/lang/String;)V", path);
        env->DeleteLocalRef(path);
        const bool set = engine::JniSupport::javaVM() == vm;
        engine::JniSupport::setJavaVM(vm);
        return set;
    }();
    return handedOver;
}

class HostDoubleTest : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(loadBridge(env())) << "JNI_OnLoad did not hand the VM to the engine";
        callDriver(env(), "reset", "()V");
    }
    void TearDown() override {
        EXPECT_FALSE(env() && env()->ExceptionCheck()) << "a Java exception was left pending";
        JvmTest::TearDown();
    }

    // The host methods called since the last look.
    std::vector<std::string> journal() {
        jclass driver = env()->FindClass(kHostDriver);
        jmethodID take = env()->GetStaticMethodID(driver, "takeJournal", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env()->CallStaticObjectMethod(driver, take));
        EXPECT_FALSE(env()->ExceptionCheck());
        std::vector<std::string> lines;
        std::istringstream all(engine::JniSupport::readString(env(), text));
        for (std::string line; std::getline(all, line);) lines.push_back(line);
        env()->DeleteLocalRef(text);
        env()->DeleteLocalRef(driver);
        return lines;
    }
    void setAnswer(const char* method, bool answer) {
        jstring name = env()->NewStringUTF(method);
        callDriver(env(), "setAnswer", "(Ljava/lang/String;Z)V", name, answer);
        env()->DeleteLocalRef(name);
    }
    void setThrowing(const char* method) {
        jstring name = env()->NewStringUTF(method);
        callDriver(env(), "setThrowing", "(Ljava/lang/String;)V", name);
        env()->DeleteLocalRef(name);
    }
};

#else

using HostDoubleTest = JvmTest;

#endif

}  // namespace bubble_test
