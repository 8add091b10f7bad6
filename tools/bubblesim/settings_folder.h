#pragma once
// The settings folder of a run: the one given with --data, or a fresh temporary folder that goes
// with everything in it when the run ends, so that a run never touches anyone's progress.

#include <string>

namespace bubblesim {

class SettingsFolder {
public:
    // `given` empty: makes a temporary folder. `path()` is empty when that failed.
    explicit SettingsFolder(const std::string& given);
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool temporary_ = false;
};

}  // namespace bubblesim
