#pragma once
// A Java VM started by the program itself, for desktop runs that stand in for the phone's host:
// the JVM library is opened at run time (the programs do not link it, so they run where no JDK
// is installed; only the sanitizer build links it), and the one VM a process may have is
// created with the given options. The VM lives until the process ends; it is never destroyed,
// because a VM cannot be created again in the same process.
//
// The VM is not handed to JniSupport here: whoever starts it does that, the way the phone's
// library load hook does.

#include <string>
#include <vector>

#include "engine/platform/jni_support.h"

namespace engine {

class EmbeddedJavaVm {
public:
    // The JVM library that the build found, or empty when it found none.
    static std::string buildLibrary();
    // Whether `library` exists as a regular file.
    static bool libraryPresent(const std::string& library);

    // Opens `library` and creates the VM with `options` ("-Djava.class.path=...", "-Dkey=value",
    // "-Xmx64m"). A second call in the same process answers the VM of the first, whatever its
    // options. Null, with `error` saying why, when the library or the VM cannot be had, or
    // when this build has no JDK headers.
    static JniVm* start(const std::string& library, const std::vector<std::string>& options,
                        std::string& error);
};

}  // namespace engine
