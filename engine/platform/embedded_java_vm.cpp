/*
 * Starts a Java VM inside the process, or adopts one that already runs there, and remembers it for
 * later calls. The steps go from cheap to final: check the file, get the two JNI entry points, ask
 * for an existing VM, then create one. A failure before the end fills `error` and leaves
 * `g_started` null, so a later call tries again. Without JNI support, starting always fails with a
 * message.
 */
#include "engine/platform/embedded_java_vm.h"

#include <sys/stat.h>

#ifdef BUBBLE_HAVE_JNI
#include <dlfcn.h>
#endif

namespace engine {

std::string EmbeddedJavaVm::buildLibrary() {
#ifdef BUBBLE_JVM_LIBRARY
    return BUBBLE_JVM_LIBRARY;
#else
    return {};
#endif
}

bool EmbeddedJavaVm::libraryPresent(const std::string& library) {
    struct stat info;
    // `stat` follows symbolic links, so a link to a regular file counts as present.
    return !library.empty() && stat(library.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

#ifdef BUBBLE_HAVE_JNI

namespace {
using CreateVm = jint (*)(JavaVM**, void**, void*);
using CreatedVms = jint (*)(JavaVM**, jsize, jsize*);

// The process's VM once started; a second start answers it.
JavaVM* g_started = nullptr;
}  // namespace

JniVm* EmbeddedJavaVm::start(const std::string& library, const std::vector<std::string>& options,
                             std::string& error) {
    if (g_started) return g_started;
    if (!libraryPresent(library)) {
        error = "no Java VM library at \"" + library + "\"";
        return nullptr;
    }
#ifdef BUBBLE_JVM_LINKED
    CreateVm create = &JNI_CreateJavaVM;
    CreatedVms created = &JNI_GetCreatedJavaVMs;
#else
    // Kept open for the life of the process, like the VM.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        // Read once into a variable, because `dlerror` clears its message when called.
        const char* why = dlerror();
        error = "cannot open \"" + library + "\": " + (why ? why : "unknown reason");
        return nullptr;
    }
    auto create = reinterpret_cast<CreateVm>(dlsym(handle, "JNI_CreateJavaVM"));
    auto created = reinterpret_cast<CreatedVms>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
#endif
    if (!create || !created) {
        error = "\"" + library + "\" is not a Java VM library";
        return nullptr;
    }
    jsize count = 0;
    JavaVM* existing = nullptr;
    // The caller's options have no effect on a VM adopted here.
    if (created(&existing, 1, &count) == JNI_OK && count > 0) {
        g_started = existing;  // someone else in the process made it
        return g_started;
    }
    // JNI takes options as non-const `char*`, hence a writable copy, which has to stay alive and
    // unmoved until `create` returns.
    std::vector<std::string> settings = options;
    std::vector<JavaVMOption> vmOptions;
    vmOptions.reserve(settings.size());
    for (std::string& setting : settings) vmOptions.push_back({&setting[0], nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes the start fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint result = create(&vm, &env, &args);
    if (result != JNI_OK) {
        error = "the Java VM did not start (error " + std::to_string(result) + ")";
        return nullptr;
    }
    g_started = vm;
    return vm;
}

#else

JniVm* EmbeddedJavaVm::start(const std::string&, const std::vector<std::string>&,
                             std::string& error) {
    error = "this build has no Java support (no JDK was found when it was configured)";
    return nullptr;
}

#endif

}  // namespace engine
