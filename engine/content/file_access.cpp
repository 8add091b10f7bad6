/*
 * Turns relative content paths into real files below one root. Lookups go through fullPath, which
 * first vets the path as text and then takes the first regular file among the search folders and
 * the root; exists and readAll build on it, while listFolder walks the same places itself and
 * merges what it finds. The root and search paths are plain shared state, so results follow
 * whatever was set last, and nothing found is remembered between calls.
 */
#include "engine/content/file_access.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/base/regular_file.h"

// Without 64-bit inode numbers and offsets, readdir on a 32-bit processor fails on a large file
// system (EOVERFLOW); the build asks for them everywhere.
static_assert(sizeof(ino_t) == 8 && sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

namespace engine {

FileAccess& FileAccess::shared() {
    static FileAccess access;
    return access;
}

// An empty root means the current folder, never the filesystem's root.
void FileAccess::setContentRoot(const std::string& directory) {
    root_ = directory.empty() ? "." : directory;
}

// Replaces the whole list. A refused folder is left out and the rest keep their order, which is
// the order of lookup.
void FileAccess::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_.clear();
    for (const std::string& folder : folders) {
        if (isSafeContentPath(folder)) {
            searchPaths_.push_back(folder);
        } else {
            Log::write("files: search path \"%s\" refused", folder.c_str());
        }
    }
}

bool FileAccess::isSafeContentPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    std::size_t start = 0;
    // Segments end at either kind of slash and are compared whole, so "a..b/c" passes while
    // "a/../b" and "a\..\b" are refused.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    // The system calls take C strings and would stop at an embedded NUL, opening a shorter path
    // than the one checked here.
    return path.find('\0') == std::string::npos;
}

namespace {
bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

std::string FileAccess::fullPath(const std::string& path) const {
    if (!isSafeContentPath(path)) {
        Log::write("files: content path \"%s\" refused", path.c_str());
        return {};
    }
    // With search paths "hd" and "sd", "a.png" is tried as root/hd/a.png, root/sd/a.png, then
    // root/a.png. A folder bearing the name does not stop the search.
    for (const std::string& folder : searchPaths_) {
        std::string candidate = root_ + "/" + folder + "/" + path;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = root_ + "/" + path;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileAccess::exists(const std::string& path) const {
    return !fullPath(path).empty();
}

bool FileAccess::readAll(const std::string& path, std::string& out) const {
    out.clear();
    std::string full = fullPath(path);
    if (full.empty()) return false;
    std::string reason;
    if (readRegularFile(full, kMaxFileBytes, out, reason) == FileReadStatus::Read) return true;
    Log::write("files: \"%s\" is not read (%s)", full.c_str(), reason.c_str());
    return false;
}

std::vector<std::string> FileAccess::listFolder(const std::string& folder,
                                                const std::string& suffix) const {
    std::vector<std::string> names;
    if (!isSafeContentPath(folder)) {
        Log::write("files: content folder \"%s\" refused", folder.c_str());
        return names;
    }
    std::vector<std::string> places;
    for (const std::string& search : searchPaths_)
        places.push_back(root_ + "/" + search + "/" + folder);
    places.push_back(root_ + "/" + folder);
    for (const std::string& place : places) {
        DIR* dir = opendir(place.c_str());
        // A search folder need not hold this sub-folder, so a place that does not open is passed
        // over without a log line.
        if (!dir) continue;
        while (true) {
            // readdir says "no more" and "failed" both with null; only errno tells them apart.
            errno = 0;
            const dirent* entry = readdir(dir);
            if (!entry) {
                if (errno != 0) {
                    Log::write("files: listing of \"%s\" stopped: %s", place.c_str(),
                               std::strerror(errno));
                }
                break;
            }
            std::string name = entry->d_name;
            // A name must be longer than the suffix: ".json" itself is not listed for ".json".
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
                !isRegularFile(place + "/" + name)) {
                continue;
            }
            // The search folder is left out, so the result can be handed back to readAll, which
            // picks the first match in search order.
            names.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    // unique drops only neighbouring duplicates, hence the sort before it.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
