#include "engine/content/file_access.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/base/log.h"

namespace engine {

FileAccess& FileAccess::shared() {
    static FileAccess access;
    return access;
}

// An empty root means the current folder, never the filesystem's root.
void FileAccess::setContentRoot(const std::string& directory) {
    root_ = directory.empty() ? "." : directory;
}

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
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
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
    for (const std::string& folder : searchPaths_) {
        std::string candidate = root_ + "/" + folder + "/" + path;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = root_ + "/" + path;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileAccess::exists(const std::string& path) const { return !fullPath(path).empty(); }

bool FileAccess::readAll(const std::string& path, std::string& out) const {
    out.clear();
    std::string full = fullPath(path);
    if (full.empty()) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

}  // namespace engine
