/*
 * Settles the content folder by precedence, looking at the disk only for "content"; a given path
 * comes back unchecked.
 */
#include "engine/content/content_root.h"

#include <sys/stat.h>

namespace engine {

std::string FindContentRoot(const std::string& given, const std::string& builtIn) {
    if (!given.empty()) return given;
    struct stat info;
    if (stat("content", &info) == 0 && S_ISDIR(info.st_mode)) return "content";
    return builtIn;
}

}  // namespace engine
