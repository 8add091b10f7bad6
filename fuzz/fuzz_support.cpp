/*
 * Gives each harness process a folder of its own and lets the engine read its content from there.
 * The folder is made on the first request, its path is kept in one function-local static, and an
 * exit handler deletes the tree. Writing an input makes that request itself, so it needs no set-up
 * call before it. Only a harness that reads through the engine's file access must also move the
 * content root.
 */
#include "fuzz/fuzz_support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/content/file_access.h"

namespace fuzz {
namespace {

// The first call comes from scratchFolder before it registers removeScratch. Exit work runs in
// reverse order, so the string is still alive when the handler reads it.
std::string& folder() {
    static std::string path;
    return path;
}

void removeScratch() {
    if (!folder().empty()) std::system(("rm -rf '" + folder() + "'").c_str());
}

void makeParents(const std::string& path) {
    // The search starts at 1 to skip the leading slash, and the last component is left for the
    // file itself: /tmp/x/CSV/a.csv makes /tmp, /tmp/x and /tmp/x/CSV. A folder that exists
    // already just makes mkdir fail, which is ignored.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        ::mkdir(path.substr(0, at).c_str(), 0755);
    }
}

}  // namespace

void quietLog() {
    engine::Log::setQuiet(true);
}

const std::string& scratchFolder() {
    if (folder().empty()) {
        struct stat info;
        const bool shm = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode);
        std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/bubble-fuzz-XXXXXX";
        // mkdtemp writes the final name over the X's in place, hence the pointer into a modifiable
        // string.
        if (!::mkdtemp(&pattern[0])) std::abort();
        folder() = pattern;
        std::atexit(removeScratch);
    }
    return folder();
}

std::string writeScratch(const std::string& relative, const uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder() + "/" + relative;
    makeParents(path);
    // The stream is a temporary, so it is closed and the bytes are written out by the end of this
    // statement, before a reader gets the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void useScratchAsContent(const std::string& own) {
    const std::string root = scratchFolder();
    std::istringstream names(own);
    std::string name;
    // A comma on both sides of every name makes the search below match whole names only:
    // ",pictures,pictures.json," does not match a child called "picture".
    std::string owned = ",";
    while (std::getline(names, name, ',')) owned += name + ",";
    if (DIR* dir = ::opendir(BUBBLE_CONTENT)) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string child = entry->d_name;
            if (child == "." || child == ".." ||
                owned.find("," + child + ",") != std::string::npos) {
                continue;
            }
            ::symlink((std::string(BUBBLE_CONTENT) + "/" + child).c_str(),
                      (root + "/" + child).c_str());
        }
        ::closedir(dir);
    }
    engine::FileAccess::shared().setContentRoot(root);
}

}  // namespace fuzz
