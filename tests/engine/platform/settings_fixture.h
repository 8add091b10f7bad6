#pragma once
// A fresh settings folder per test, removed afterwards, and the small file helpers the settings
// tests share.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/settings_store.h"

namespace engine {

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, "." and ".." left out, sorted.
inline std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bubble-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ + "/nested/data";  // flush creates missing folders
        store().setDataFolder(folder_);
    }
    void TearDown() override {
        Log::setSink(nullptr);
        std::system(("rm -rf '" + root_ + "'").c_str());
    }
    SettingsStore& store() { return SettingsStore::shared(); }
    // The folder made, with `bytes` as the settings file.
    void placeFile(const std::string& bytes) {
        std::filesystem::create_directories(store().dataFolder());
        writeWholeFile(store().filePath(), bytes);
    }
    std::string root_;
    std::string folder_;
};

}  // namespace engine
