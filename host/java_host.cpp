/*
 * Starts a Java VM inside the program and connects it to the game, or, in a build without JNI or
 * the host classes, refuses with a reason. Starting goes in a fixed order: check the properties,
 * start the VM, pass it to the game's load hook, bind the native methods, then set the system
 * properties. Stopping calls the host class's shutdown while the VM is still reachable and only
 * then takes the VM away from the game.
 */
#include "host/java_host.h"

#include <cctype>

#include "engine/base/log.h"
#include "engine/platform/embedded_java_vm.h"
#include "engine/platform/jni_support.h"

#ifdef BUBBLE_HAVE_JNI
#include "game/platform/host_entry_points.h"
#endif

namespace host {

bool CheckHostProperty(const std::string& property, std::string& error) {
    // The first '=' ends the key, so "a.b=c=d" is key "a.b" with value "c=d". An empty value is
    // accepted, an empty key is not.
    const std::size_t equals = property.find('=');
    if (equals == std::string::npos || equals == 0) {
        error = "--host-prop wants KEY=VALUE, not \"" + property + "\"";
        return false;
    }
    for (std::size_t i = 0; i < equals; ++i) {
        // std::isalnum is undefined for negative values, which a plain char can give for non-ASCII
        // bytes.
        const unsigned char c = static_cast<unsigned char>(property[i]);
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') {
            error = "--host-prop: the key \"" + property.substr(0, equals) +
                    "\" may hold only letters, digits, '.', '_' and '-'";
            return false;
        }
    }
    return true;
}

#if defined(BUBBLE_HAVE_JNI) && defined(BUBBLE_JAVA_HOST_CLASSES)

namespace {
// `property` is "KEY=VALUE", checked.
void setSystemProperty(JNIEnv* env, const std::string& property) {
    const std::size_t equals = property.find('=');
    engine::JavaStaticMethod set;
    if (!engine::JniSupport::findStaticMethod(
            set, "java/lang/System", "setProperty",
            "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")) {
        return;
    }
    jstring key = engine::JniSupport::newString(env, property.substr(0, equals));
    jstring value = engine::JniSupport::newString(env, property.substr(equals + 1));
    // System.setProperty returns the former value as a new local reference. This thread does not
    // return to Java, which would free such references, so each one is released by hand.
    engine::JniSupport::releaseLocal(
        env, env->CallStaticObjectMethod(set.owner, set.method, key, value));
    engine::JniSupport::clearPendingException(env);
    engine::JniSupport::releaseLocal(env, key);
    engine::JniSupport::releaseLocal(env, value);
    engine::JniSupport::releaseLocal(env, set.owner);
}
}  // namespace

bool JavaHost::available() {
    return engine::EmbeddedJavaVm::libraryPresent(engine::EmbeddedJavaVm::buildLibrary());
}

bool JavaHost::start(const std::vector<std::string>& properties, std::string& error) {
    // A second start while running succeeds without looking at `properties`.
    if (running_) return true;
    std::vector<std::string> options = {
        std::string("-Djava.class.path=") + BUBBLE_JAVA_HOST_CLASSES,
        "-Xmx64m",
        "-XX:+UseSerialGC",
        "-XX:-UsePerfData",
        "-Xrs",  // the program keeps its signals: Ctrl-C closes the window as without a host
    };
    // Every property is checked before the VM exists, so a bad one fails without starting
    // anything.
    for (const std::string& property : properties) {
        if (!CheckHostProperty(property, error)) return false;
    }
    JavaVM* vm =
        engine::EmbeddedJavaVm::start(engine::EmbeddedJavaVm::buildLibrary(), options, error);
    if (!vm) return false;
    // The way the phone's VM hands itself over when it loads the game's library.
    if (JNI_OnLoad(vm, nullptr) < JNI_VERSION_1_4) {
        error = "the game's library refused the Java VM";
        return false;
    }
    JNIEnv* env = engine::JniSupport::currentEnv();
    if (!game::BindHostNatives(env)) {
        // Leaves the game without a VM, as if no host had been asked for, since its native methods
        // are not bound.
        engine::JniSupport::setJavaVM(nullptr);
        error = std::string("the host class ") + game::kHostClass +
                " could not be bound to the game (see the log)";
        return false;
    }
    // Set in the running VM rather than at its start: a second game of the process (tests) has
    // the VM of the first. They stay set for the rest of the process.
    for (const std::string& property : properties) setSystemProperty(env, property);
    // Set last, so it replaces a bubble.log given among `properties`, and the Java side gets the
    // game's own log level.
    setSystemProperty(env,
                      std::string("bubble.log=") + engine::Log::levelName(engine::Log::level()));
    running_ = true;
    return true;
}

// Safe to repeat: the destructor calls it again after an explicit stop, and the flag makes that
// call do nothing.
void JavaHost::stop() {
    if (!running_) return;
    running_ = false;
    engine::JavaStaticMethod shutdown;
    if (engine::JniSupport::findStaticMethod(shutdown, game::kHostClass, "shutdown", "()V")) {
        shutdown.env->CallStaticVoidMethod(shutdown.owner, shutdown.method);
        engine::JniSupport::clearPendingException(shutdown.env);
        engine::JniSupport::releaseLocal(shutdown.env, shutdown.owner);
    }
    // Comes after the shutdown call, which still needs the VM to find and run the method.
    engine::JniSupport::setJavaVM(nullptr);
}

#else

bool JavaHost::available() {
    return false;
}

bool JavaHost::start(const std::vector<std::string>&, std::string& error) {
    error = "this build has no Java host (no JDK was found when it was configured)";
    return false;
}

// start() never succeeds in this build, so there is nothing to undo.
void JavaHost::stop() {}

#endif

}  // namespace host
