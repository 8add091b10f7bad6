#pragma once
// A throw-away folder for tests that need files: content roots with a few tables or levels, or
// the settings store's data folder. Removed with everything in it when the test ends.
// `TempContent` also points the engine's file access at the folder and restores it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/file_access.h"

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bubble-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) path_ = name.data();
        EXPECT_FALSE(path_.empty()) << "no temporary folder";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

    // Writes the bytes to a path relative to the folder, making the folders on the way.
    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void remove(const std::string& relative) const {
        std::filesystem::remove(std::filesystem::path(path_) / relative);
    }

private:
    std::string path_;
};

class TempContent : public TempFolder {
public:
    TempContent()
        : oldRoot_(engine::FileAccess::shared().contentRoot()),
          oldSearchPaths_(engine::FileAccess::shared().searchPaths()) {
        engine::FileAccess::shared().setContentRoot(path());
        engine::FileAccess::shared().setSearchPaths({});
    }
    ~TempContent() {
        engine::FileAccess::shared().setContentRoot(oldRoot_);
        engine::FileAccess::shared().setSearchPaths(oldSearchPaths_);
    }

private:
    std::string oldRoot_;
    std::vector<std::string> oldSearchPaths_;
};

}  // namespace testing_support
