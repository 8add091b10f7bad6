#pragma once
// One call of a static Java method of the host: the method is looked up on the calling thread's
// JNI environment (nothing is kept between calls), the arguments are converted (texts become new
// Java strings from UTF-8), the method is called, and every local reference made here is deleted.
// A host method that throws has its exception cleared and logged, so the game's next JNI call is
// allowed, and the call counts as unanswered.
//
// Without a Java VM the calls go to the script host when one is installed (the web page's host
// object, engine/platform/script_host.h); without either (the desktop game, most tests) nothing
// is called and each method is logged once, the first time the game asks for it.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/jni_support.h"
#include "engine/platform/script_host.h"

namespace game {

// A host method by class, name and JNI signature; the arguments given to `HostCall` follow the
// signature.
struct HostMethod {
    const char* className;
    const char* name;
    const char* signature;
};

class HostCall {
public:
    explicit HostCall(const HostMethod& method);
    ~HostCall();
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    // Whether the host has the method; when not, calling does nothing.
    bool found() const { return found_.method != nullptr || scripted_; }

    HostCall& text(const std::string& utf8);
    HostCall& integer(int value);
    HostCall& real(float value);

    // True, or the method's answer, when the method was found and returned normally.
    bool callVoid();
    std::optional<bool> callBoolean();
    std::optional<int> callInt();

private:
    using Argument = engine::HostArgument;
    enum class Returns { Void, Boolean, Int };
    // The method's answer widened to int (0 for void), or nullopt.
    std::optional<int> invoke(Returns returns);
    std::optional<int> invokeJava(Returns returns);

    HostMethod method_;
    engine::JavaStaticMethod found_;
    bool scripted_ = false;  // the script host has the method
    std::vector<Argument> arguments_;
};

}  // namespace game
