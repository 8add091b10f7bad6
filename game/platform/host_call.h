#pragma once
// One call of a static Java method of the host: the method is looked up on the calling thread's
// JNI environment (nothing is kept between calls), the arguments are converted (texts become new
// Java strings from UTF-8), the method is called, and every local reference made here is deleted.
// A host method that throws has its exception cleared and logged, so the game's next JNI call is
// allowed, and the call counts as unanswered.
//
// Without a Java VM (the desktop game, most tests) nothing reaches Java and each method is logged
// once, the first time the game asks for it.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/jni_support.h"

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
    bool found() const { return found_.method != nullptr; }

    HostCall& text(const std::string& utf8);
    HostCall& integer(int value);
    HostCall& real(float value);

    // True, or the method's answer, when the method was found and returned normally.
    bool callVoid();
    std::optional<bool> callBoolean();
    std::optional<int> callInt();

private:
    struct Argument {
        enum class Kind { Text, Integer, Real };
        Kind kind;
        std::string text;
        int integer = 0;
        float real = 0;
    };
    enum class Returns { Void, Boolean, Int };
    // The method's answer widened to int (0 for void), or nullopt.
    std::optional<int> invoke(Returns returns);

    HostMethod method_;
    engine::JavaStaticMethod found_;
    std::vector<Argument> arguments_;
};

}  // namespace game
