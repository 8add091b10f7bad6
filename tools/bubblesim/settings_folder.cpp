/*
 * Settles which folder a run keeps its settings in, and removes at destruction only a folder it
 * made itself.
 */
#include "tools/bubblesim/settings_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace bubblesim {

SettingsFolder::SettingsFolder(const std::string& given) {
    if (!given.empty()) {
        path_ = given;
        return;
    }
    std::error_code failed;
    const std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    if (failed) return;
    const std::string pattern = (base / "bubblesim-XXXXXX").string();
    // mkdtemp rewrites the X's in place, hence the writable, zero-terminated copy; on failure
    // path_ stays empty.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return;
    path_ = name.data();
    temporary_ = true;
}

SettingsFolder::~SettingsFolder() {
    if (!temporary_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bubblesim
