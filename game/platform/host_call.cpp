/*
 * Carries one call to a static host method, through JNI or the script host. The constructor looks
 * the method up and thereby fixes the route, the chained setters collect arguments, and the call
 * methods all go through invoke, which converts and sends them. An empty optional means no answer
 * at every level, whether the method was not found, an argument could not be made or Java threw,
 * so callers can tell it from an answer of 0 or false.
 */
#include "game/platform/host_call.h"

#include <set>

#include "engine/base/log.h"

namespace game {
namespace {
using engine::JniSupport;

// The game asks the host all the time (every 0.2 s while a video loads). Without a Java VM (the
// desktop game without --host java) the first question says once that there is no host, and each
// method left uncalled is named once at the info level; a script host without a method the game
// asks for is a warning, once per method.
void reportNoVmOnce(const HostMethod& method) {
    static std::set<std::string> reported;
    // The set is empty only before the first report, and the insert below fills it, so this
    // general line is written once.
    if (reported.empty()) {
        engine::Log::write(
            "host bridge: no Java VM, the game runs without a host (no videos, "
            "purchases or analytics); --log info names each call left out");
    }
    // The signature is part of the key, so overloads of one name are reported separately.
    const std::string key = std::string(method.className) + "." + method.name + method.signature;
    if (reported.insert(key).second) {
        engine::Log::info("host bridge: no Java VM, %s.%s is not called", method.className,
                          method.name);
    }
}

void reportMissingScriptMethodOnce(const HostMethod& method) {
    static std::set<std::string> reported;
    const std::string key = std::string(method.className) + "." + method.name + method.signature;
    if (reported.insert(key).second) {
        engine::Log::write("host bridge: the script host has no %s.%s; it is not called",
                           method.className, method.name);
    }
}
}  // namespace

HostCall::HostCall(const HostMethod& method) : method_(method) {
    if (JniSupport::javaVM()) {
        // With a Java VM the script host is not consulted, even when the method is missing from
        // the Java class.
        JniSupport::findStaticMethod(found_, method.className, method.name, method.signature);
    } else if (engine::ScriptHost* script = engine::ScriptHost::current()) {
        // The script host is asked by class and name alone; the signature plays no part on this
        // route.
        scripted_ = script->hasMethod(method.className, method.name);
        if (!scripted_) reportMissingScriptMethodOnce(method);
    } else {
        reportNoVmOnce(method);
    }
}

HostCall::~HostCall() {
    JniSupport::releaseLocal(found_.env, found_.owner);
}

// Arguments are sent in the order they were added and are not compared with the signature, so the
// caller must match its order and types.
HostCall& HostCall::text(const std::string& utf8) {
    arguments_.push_back({Argument::Kind::Text, utf8});
    return *this;
}
HostCall& HostCall::integer(int value) {
    arguments_.push_back({Argument::Kind::Integer, {}, value});
    return *this;
}
HostCall& HostCall::real(float value) {
    arguments_.push_back({Argument::Kind::Real, {}, 0, value});
    // The empty text and the 0 only fill the fields that come before the real one.
    return *this;
}

bool HostCall::callVoid() {
    // Tests for an answer, not its value: a void Java method that returned normally answers 0,
    // which still gives true.
    return invoke(Returns::Void).has_value();
}
std::optional<bool> HostCall::callBoolean() {
    const std::optional<int> answer = invoke(Returns::Boolean);
    if (!answer) return std::nullopt;
    return *answer != 0;
}
std::optional<int> HostCall::callInt() {
    return invoke(Returns::Int);
}

std::optional<int> HostCall::invoke(Returns returns) {
    if (!scripted_) return invokeJava(returns);
    // Fetched again instead of kept from the constructor, because the script host can change
    // between the look-up and the call.
    engine::ScriptHost* script = engine::ScriptHost::current();
    if (!script) return std::nullopt;  // removed since the look-up
    return script->call(method_.className, method_.name, arguments_);
}

#ifdef BUBBLE_HAVE_JNI

std::optional<int> HostCall::invokeJava(Returns returns) {
    if (!found_.method) return std::nullopt;
    JNIEnv* env = found_.env;
    std::vector<jvalue> values(arguments_.size());
    // Remembers the strings made for this call so that they can be released after it.
    std::vector<jstring> strings;
    bool complete = true;
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
        const Argument& argument = arguments_[i];
        switch (argument.kind) {
            case Argument::Kind::Text:
                values[i].l = JniSupport::newString(env, argument.text);
                // Creating a string can fail; the loop still finishes, but the method is then not
                // called.
                if (!values[i].l) complete = false;
                strings.push_back(static_cast<jstring>(values[i].l));
                break;
            case Argument::Kind::Integer:
                values[i].i = argument.integer;
                break;
            case Argument::Kind::Real:
                // JNI reads the union member that the signature names, so a real belongs to an F
                // parameter, not a D.
                values[i].f = argument.real;
                break;
        }
    }
    std::optional<int> answer;
    if (!complete) {
        engine::Log::write("host bridge: %s.%s is not called, a text could not be made",
                           method_.className, method_.name);
    } else {
        switch (returns) {
            case Returns::Void:
                env->CallStaticVoidMethodA(found_.owner, found_.method, values.data());
                answer = 0;
                break;
            case Returns::Boolean:
                answer = env->CallStaticBooleanMethodA(found_.owner, found_.method,
                                                       values.data()) == JNI_TRUE;
                break;
            case Returns::Int:
                answer = env->CallStaticIntMethodA(found_.owner, found_.method, values.data());
                break;
        }
        // After a throw the returned value means nothing, so it is dropped. The exception has to
        // be cleared before further JNI calls are made.
        if (JniSupport::clearPendingException(env)) answer.reset();
    }
    // Runs whether or not the method was called, so strings made before a failed one are released
    // too.
    for (jstring text : strings) JniSupport::releaseLocal(env, text);
    return answer;
}

#else  // no JDK: nothing is ever found

// Script calls still work in such a build, since invoke comes here only when scripted_ is false.
std::optional<int> HostCall::invokeJava(Returns) {
    return std::nullopt;
}

#endif

}  // namespace game
