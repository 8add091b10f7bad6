#pragma once
// Reads content files by relative path under a content root and its search paths.
// Content paths never leave the root: absolute paths and ".." segments are refused (logged).

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FileAccess {
public:
    static FileAccess& shared();

    void setContentRoot(const std::string& directory);
    const std::string& contentRoot() const { return root_; }
    // Sub-folders of the root tried in order before the root itself.
    void setSearchPaths(const std::vector<std::string>& relativeFolders);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // False for absolute paths, empty paths and any ".." segment.
    static bool isSafeContentPath(const std::string& path);
    // The full path of an existing content file, or empty.
    std::string fullPath(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Far above any real content file (the largest are tens of kilobytes), low enough that a
    // hostile file cannot take the memory of a phone.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // The whole file; false (and `out` empty) when missing, unsafe or unreadable. A file that
    // is not regular or is larger than kMaxFileBytes is refused before it is read, logged.
    bool readAll(const std::string& path, std::string& out) const;
    // Content paths ("folder/name") of the regular files in a content folder whose names end
    // with `suffix`, sorted; search paths first, a name found twice listed once. A folder that
    // fails to be read to its end is logged and gives the names read before the failure.
    std::vector<std::string> listFolder(const std::string& folder, const std::string& suffix) const;

private:
    std::string root_ = "content";
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
