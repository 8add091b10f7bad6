/*
 * Checks the JNI helpers twice: without a VM, where each look-up or conversion must give an empty
 * answer quietly, and against a real JVM, where strings, exceptions and thread attachment are
 * tested by calling static methods of a Java probe class. A call goes in steps: find the method,
 * make the arguments, call, check for an exception, and only then read the result. The look-up
 * hands back the environment, class and method together, and the tests release the local
 * references they obtain. The JVM part is built only when BUBBLE_HAVE_JNI is defined.
 */
#include "engine/platform/jni_support.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "support/jvm_fixture.h"

namespace {
using engine::JavaStaticMethod;
using engine::JniSupport;

// Collects the log lines of one test.
class LogCapture {
public:
    // The sink captures this object, so the destructor must unhook it before the lines go away.
    // Unhooking sets no sink at all rather than the previous one, so captures must not be nested.
    LogCapture() {
        engine::Log::setSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::Log::setSink(nullptr); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::string all() const {
        std::string joined;
        for (const std::string& line : lines_) joined += line + "\n";
        return joined;
    }

private:
    std::vector<std::string> lines_;
};

// The desktop game and most tests: no VM was ever handed over. Every answer is "not found" and
// nothing is logged, since the game asks the host all the time.
TEST(JniSupportWithoutVm, AnswersNotFoundQuietly) {
    LogCapture log;
    // The test only means something while no VM is known to the process, so it stops here if one
    // is.
    ASSERT_EQ(JniSupport::javaVM(), nullptr);
    EXPECT_EQ(JniSupport::currentEnv(), nullptr);

    JavaStaticMethod found;
    EXPECT_FALSE(JniSupport::findStaticMethod(found, "com/bubbletest/NativeProbe", "describe",
                                              "(Ljava/lang/String;IF)Ljava/lang/String;"));
    EXPECT_EQ(found.env, nullptr);
    EXPECT_EQ(found.owner, nullptr);
    EXPECT_EQ(found.method, nullptr);

    EXPECT_EQ(JniSupport::newString(nullptr, "coins"), nullptr);
    EXPECT_EQ(JniSupport::readString(nullptr, nullptr), "");
    EXPECT_FALSE(JniSupport::clearPendingException(nullptr));
    JniSupport::releaseLocal(nullptr, nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.all();
}

// Runs against the real JVM of tests/support/jvm_fixture.h, sanitizer builds included.
class JniSupportJvmTest : public bubble_test::JvmTest {};

#ifdef BUBBLE_HAVE_JNI

constexpr const char* kProbe = "com/bubbletest/NativeProbe";

// Finds a static method of the probe; the test fails if it is missing.
JavaStaticMethod probeMethod(const char* name, const char* signature) {
    // The caller owns the class reference in the result and has to release it. A failed look-up is
    // only recorded here, so callers check the method themselves before using it.
    JavaStaticMethod found;
    EXPECT_TRUE(JniSupport::findStaticMethod(found, kProbe, name, signature)) << name;
    return found;
}

// The text has seven code points but eight UTF-16 units, as the last character takes a surrogate
// pair; an answer of 8 would mean that units were counted. 0.25 is exact in binary, so it comes
// back with the same digits.
TEST_F(JniSupportJvmTest, StaticCallCarriesStringsIntsAndFloats) {
    JavaStaticMethod describe = probeMethod("describe", "(Ljava/lang/String;IF)Ljava/lang/String;");
    ASSERT_NE(describe.method, nullptr);
    EXPECT_EQ(describe.env, env());

    // Seven code points, one beyond U+FFFF: Java must count them all.
    jstring text = JniSupport::newString(env(), "Grüße 😀");
    auto answer = static_cast<jstring>(
        env()->CallStaticObjectMethod(describe.owner, describe.method, text, -2147483647, 0.25f));
    // Checked before the answer is read, because most JNI functions may not be called while an
    // exception is pending.
    ASSERT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(JniSupport::readString(env(), answer), "Grüße 😀|7|-2147483647|0.25");

    JniSupport::releaseLocal(env(), answer);
    JniSupport::releaseLocal(env(), text);
    JniSupport::releaseLocal(env(), describe.owner);
}

TEST_F(JniSupportJvmTest, StaticCallReturnsBooleans) {
    JavaStaticMethod isLonger = probeMethod("isLonger", "(Ljava/lang/String;I)Z");
    ASSERT_NE(isLonger.method, nullptr);
    struct Case {
        const char* text;
        int codePoints;
        bool longer;
    };
    // The last row tells code points from UTF-16 units: two characters are not more than 2, but
    // their four units would be.
    for (const Case& c : {Case{"abc", 2, true}, Case{"abc", 3, false}, Case{"😀😀", 2, false}}) {
        jstring text = JniSupport::newString(env(), c.text);
        const jboolean answer =
            env()->CallStaticBooleanMethod(isLonger.owner, isLonger.method, text, c.codePoints);
        ASSERT_FALSE(env()->ExceptionCheck());
        EXPECT_EQ(answer == JNI_TRUE, c.longer) << c.text << " > " << c.codePoints;
        // Released on each pass, since local references made by native code outside a Java call
        // are not freed when a C++ scope ends.
        JniSupport::releaseLocal(env(), text);
    }
    JniSupport::releaseLocal(env(), isLonger.owner);
}

TEST_F(JniSupportJvmTest, MissingClassOrMethodIsNotFoundWithNoExceptionLeft) {
    struct Case {
        const char* what;
        const char* className;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"no class", "com/bubbletest/Missing", "describe", "()V"},
        {"no method", kProbe, "missing", "()V"},
        {"wrong signature", kProbe, "describe", "(Ljava/lang/String;IF)I"},
        {"instance method", kProbe, "instanceOnly", "()I"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row lets the test demand exactly one log line per failed
        // look-up.
        LogCapture log;
        JavaStaticMethod found;
        EXPECT_FALSE(JniSupport::findStaticMethod(found, c.className, c.method, c.signature))
            << c.what;
        EXPECT_EQ(found.env, nullptr) << c.what;
        EXPECT_EQ(found.owner, nullptr) << c.what;
        EXPECT_EQ(found.method, nullptr) << c.what;
        EXPECT_FALSE(env()->ExceptionCheck()) << c.what;
        // Has to stop the test on a mismatch, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.what << "\n" << log.all();
        EXPECT_NE(log.lines()[0].find(c.className), std::string::npos) << log.lines()[0];
    }
    // A null class, method or signature is answered with false, as a failed look-up is, rather
    // than handed to the VM.
    JavaStaticMethod found;
    EXPECT_FALSE(JniSupport::findStaticMethod(found, nullptr, "describe", "()V"));
    EXPECT_FALSE(JniSupport::findStaticMethod(found, kProbe, nullptr, "()V"));
    EXPECT_FALSE(JniSupport::findStaticMethod(found, kProbe, "describe", nullptr));
}

// A host method that threw leaves its exception pending; the next look-up clears (and logs) it
// instead of making JNI calls that the VM forbids while one is pending.
TEST_F(JniSupportJvmTest, ExceptionLeftByAHostCallIsClearedBeforeTheNextLookup) {
    JavaStaticMethod fail = probeMethod("fail", "(Ljava/lang/String;)V");
    ASSERT_NE(fail.method, nullptr);
    // Made before the failing call, since no string can be created once the exception is pending.
    jstring message = JniSupport::newString(env(), "no video today");
    env()->CallStaticVoidMethod(fail.owner, fail.method, message);
    ASSERT_TRUE(env()->ExceptionCheck());

    LogCapture log;
    JavaStaticMethod isLonger = probeMethod("isLonger", "(Ljava/lang/String;I)Z");
    EXPECT_NE(isLonger.method, nullptr);
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_NE(log.all().find("java.lang.IllegalStateException: no video today"), std::string::npos)
        << log.all();
    // False means that nothing was left to clear: the look-up had already dealt with the
    // exception.
    EXPECT_FALSE(JniSupport::clearPendingException(env()));

    JniSupport::releaseLocal(env(), isLonger.owner);
    JniSupport::releaseLocal(env(), message);
    JniSupport::releaseLocal(env(), fail.owner);
}

TEST_F(JniSupportJvmTest, StringsRoundTripAsJavaSeesThem) {
    struct Case {
        std::string utf8;
        jsize javaLength;  // UTF-16 units
        std::string readBack;
    };
    // The embedded zero needs the explicit length of 3, or the string would end after "a". The
    // literals with hex escapes are split because "b" is itself a hex digit and would be read as
    // part of the escape.
    const Case cases[] = {
        {"", 0, ""},
        {"com.velmaroot.coins1", 20, "com.velmaroot.coins1"},
        {"Grüße", 5, "Grüße"},
        {"😀", 2, "😀"},  // a surrogate pair in Java, four bytes of UTF-8 here
        {std::string("a\0b", 3), 3, std::string("a\0b", 3)},
        {"a\xFF"
         "b",
         3,
         "a\xEF\xBF\xBD"
         "b"},  // a stray byte becomes U+FFFD
    };
    for (const Case& c : cases) {
        jstring text = JniSupport::newString(env(), c.utf8);
        ASSERT_NE(text, nullptr);
        // The length is in UTF-16 units, so "Grüße" counts 5 although it takes 7 bytes in UTF-8.
        EXPECT_EQ(env()->GetStringLength(text), c.javaLength) << c.utf8;
        EXPECT_EQ(JniSupport::readString(env(), text), c.readBack) << c.utf8;
        JniSupport::releaseLocal(env(), text);
    }
    EXPECT_EQ(JniSupport::readString(env(), nullptr), "");
}

// Another thread gets its own environment by attaching, and leaves the VM when it ends.
TEST_F(JniSupportJvmTest, OtherThreadIsAttachedAndDetachedWhenItEnds) {
    // Kept only to be compared. An environment belongs to its thread, so this pointer must not be
    // used for calls from the main thread.
    engine::JniEnv* threadEnv = nullptr;
    bool sameEnvOnSecondAsk = false;
    bool called = false;
    std::thread worker([&] {
        threadEnv = JniSupport::currentEnv();
        sameEnvOnSecondAsk = JniSupport::currentEnv() == threadEnv;
        JavaStaticMethod remember;
        // Returning early leaves the flag false, and the main thread then fails on it after the
        // join.
        if (!JniSupport::findStaticMethod(remember, kProbe, "rememberCaller", "()V")) return;
        remember.env->CallStaticVoidMethod(remember.owner, remember.method);
        called = !remember.env->ExceptionCheck();
        JniSupport::releaseLocal(remember.env, remember.owner);
    });
    worker.join();
    ASSERT_TRUE(called);
    EXPECT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, env());
    EXPECT_TRUE(sameEnvOnSecondAsk);

    // The probe remembers the Java thread that called it. That thread is no longer alive after the
    // join, which shows that the worker was detached.
    JavaStaticMethod alive = probeMethod("lastCallerAlive", "()Z");
    ASSERT_NE(alive.method, nullptr);
    EXPECT_FALSE(env()->CallStaticBooleanMethod(alive.owner, alive.method));
    JniSupport::releaseLocal(env(), alive.owner);
}

#else

// Keeps the fixture in use in builds without JNI, where the tests above are left out.
TEST_F(JniSupportJvmTest, SkippedWithoutJdk) {}

#endif

}  // namespace
