#pragma once
// A real Java VM for tests. A process can create only one, so it starts on first use and lives
// until the process ends, with the class path that bubble_java_classes (tests/CMakeLists.txt)
// compiled for this test executable. Test fixtures derive from `JvmTest`: it hands the VM to the
// engine for the test and forgets it afterwards, and skips the test when this build has no JDK.
//
// Test bodies that call into Java need <jni.h>, so they sit under `#ifdef BUBBLE_HAVE_JNI`; give
// the other case one test with an empty body, which shows the skip and its reason.
//
// The VM runs under AddressSanitizer too. It is never destroyed, so leak checks excuse the blocks
// of its own allocator (tests/support/jvm_leak_suppressions.cpp), and nothing else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/jni_support.h"

namespace bubble_test {

// Why this build cannot run JVM tests, or nullptr when it can.
inline const char* jvmUnavailableReason() {
#if !defined(BUBBLE_HAVE_JNI)
    return "no JDK was found when the build was configured (scripts/env.sh sets JAVA_HOME from "
           "javac); the JVM tests need one";
#elif !defined(BUBBLE_TEST_CLASSPATH)
    return "javac was not found when the build was configured, so there are no Java test classes";
#else
    return nullptr;
#endif
}

#if defined(BUBBLE_HAVE_JNI) && defined(BUBBLE_TEST_CLASSPATH)
struct TestJvm {
    JavaVM* vm = nullptr;
    std::string error;
};

// The process's VM, started by the first call; later calls give the same VM or the same error.
inline const TestJvm& testJvm() {
    static const TestJvm started = [] {
        std::vector<std::string> settings = {
            std::string("-Djava.class.path=") + BUBBLE_TEST_CLASSPATH,
            "-Xcheck:jni",  // JNI misuse (a call with an exception pending) becomes fatal
            "-Xmx64m",
            "-XX:+UseSerialGC",
            "-XX:-UsePerfData",  // light, for parallel test runs
        };
        std::vector<JavaVMOption> options;
        for (std::string& setting : settings) options.push_back({&setting[0], nullptr});
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        TestJvm jvm;
        JNIEnv* env = nullptr;
        const jint result = JNI_CreateJavaVM(&jvm.vm, reinterpret_cast<void**>(&env), &args);
        if (result != JNI_OK) {
            jvm.vm = nullptr;
            jvm.error = "JNI_CreateJavaVM failed with " + std::to_string(result);
        }
        return jvm;
    }();
    return started;
}
#endif

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* reason = jvmUnavailableReason()) GTEST_SKIP() << reason;
#if defined(BUBBLE_HAVE_JNI) && defined(BUBBLE_TEST_CLASSPATH)
        const TestJvm& jvm = testJvm();
        ASSERT_NE(jvm.vm, nullptr) << jvm.error;
        engine::JniSupport::setJavaVM(jvm.vm);
        env_ = engine::JniSupport::currentEnv();
        ASSERT_NE(env_, nullptr);
#endif
    }
    void TearDown() override {
        engine::JniSupport::setJavaVM(nullptr);
    }

    // The test thread's environment (the thread that started the VM is attached to it).
    engine::JniEnv* env() const {
        return env_;
    }

private:
    engine::JniEnv* env_ = nullptr;
};

}  // namespace bubble_test
