// The game's host calls reaching a script host (the web page's host object) where there is no
// Java VM: the same classes, methods and arguments as through JNI, the answers used the same way.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/jni_support.h"
#include "engine/platform/script_host.h"
#include "game/platform/op_jni.h"
#include "support/log_capture.h"

namespace game {
namespace {

using engine::HostArgument;

// Records every call; answers from `answers` by method name (no entry: 0), or fails the
// methods named in `failing`; has every method but those in `missing`.
class RecordingHost : public engine::ScriptHost {
public:
    struct Call {
        std::string method;  // "class.name"
        std::vector<HostArgument> arguments;
    };

    // The constructor makes this object the current host, and the destructor sets null instead of
    // restoring an earlier host. So a test keeps one RecordingHost at a time, alive for as long as
    // it makes host calls.
    RecordingHost() { engine::ScriptHost::setCurrent(this); }
    ~RecordingHost() override { engine::ScriptHost::setCurrent(nullptr); }

    bool hasMethod(const char* className, const char* name) override {
        // The class name plays no part: an entry in `missing` hides that method name in whatever
        // class it is asked for.
        return missing.count(name) == 0;
    }
    std::optional<int> call(const char* className, const char* name,
                            const std::vector<HostArgument>& arguments) override {
        // The call is recorded before the failure is decided, so a failing method still leaves its
        // entry in `calls`.
        calls.push_back({std::string(className) + "." + name, arguments});
        if (failing.count(name)) return std::nullopt;
        auto answer = answers.find(name);
        // A method without an entry answers 0, which is a real answer. The empty optional above
        // stands for a failed call.
        return answer == answers.end() ? 0 : answer->second;
    }

    std::vector<Call> calls;
    std::map<std::string, int> answers;
    // Here and in `missing` the key alone counts, because the lookups use count(): an entry
    // holding false still takes effect.
    std::map<std::string, bool> failing;
    std::map<std::string, bool> missing;
};

// Puts a space after each argument, the last one too, and writes reals with the six decimals of
// std::to_string. So 0.5f becomes "0.500000 ", and the expected texts below end in a space.
std::string describe(const std::vector<HostArgument>& arguments) {
    std::string text;
    for (const HostArgument& argument : arguments) {
        switch (argument.kind) {
            case HostArgument::Kind::Text:
                text += "'" + argument.text + "' ";
                break;
            case HostArgument::Kind::Integer:
                text += std::to_string(argument.integer) + " ";
                break;
            case HostArgument::Kind::Real:
                text += std::to_string(argument.real) + " ";
                break;
        }
    }
    return text;
}

TEST(OpJniWithScriptHost, EachOperationCallsItsMethodWithItsArguments) {
    ASSERT_EQ(engine::JniSupport::javaVM(), nullptr);
    RecordingHost host;
    OpJni::onEvent("into_level", "level_id", 3);
    OpJni::callLaunchPurchaseFlow("com.velmaroot.coins1");
    // The whole numbers 2 and 4 must arrive as reals, shown as "2.000000" and "4.000000".
    OpJni::showIcon(0.5f, 0.25f, 2, 4);
    OpJni::callVideoPlay();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"com/common/utils/UmengEvent.onEvent", "'into_level' 'level_id' 3 "},
        {"com/quorvex/OpMain.callLaunchPurchaseFlow", "'com.velmaroot.coins1' "},
        {"com/quorvex/OpMain.showIcon", "0.500000 0.250000 2.000000 4.000000 "},
        {"com/quorvex/OpMain.callVideoPlay", ""},
    };
    // Stops the test on a different count, so the loop can't index past the recorded calls.
    ASSERT_EQ(host.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.calls[i].method, expected[i].first);
        EXPECT_EQ(describe(host.calls[i].arguments), expected[i].second) << expected[i].first;
    }
}

TEST(OpJniWithScriptHost, AnswersCountAndAFailedOrMissingMethodAnswersNothing) {
    RecordingHost host;
    host.answers = {{"hasOffer", 1}, {"hasIcon", 0}};
    EXPECT_TRUE(OpJni::hasOffer());
    EXPECT_FALSE(OpJni::hasIcon());

    // The stored answer for hasOffer is still 1, so the false below can come only from the
    // failure.
    host.failing["hasOffer"] = true;
    EXPECT_FALSE(OpJni::hasOffer());

    engine::LogCapture log;
    host.missing["isNativeAdsAvailable"] = true;
    // An answer of 1 would turn the result true if the missing method were called after all.
    host.answers["isNativeAdsAvailable"] = 1;
    EXPECT_FALSE(OpJni::isNativeAdsAvailable());
    EXPECT_FALSE(OpJni::isNativeAdsAvailable());
    EXPECT_EQ(log.count("the script host has no com/quorvex/OpMain.isNativeAdsAvailable"), 1);
    EXPECT_EQ(host.calls.back().method, "com/quorvex/OpMain.hasOffer");  // never called
}

}  // namespace
}  // namespace game
