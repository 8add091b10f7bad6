#pragma once
// The persistent key-value store of the player's settings and progress: string, boolean,
// integer and float entries, kept in memory and written to one file by `flush`.
//
// The file lives in the user data folder (configurable; by default
// $XDG_DATA_HOME/bubble-core or ~/.local/share/bubble-core). A write goes to a temporary file,
// is synced and renamed over the old one, so a crash leaves the old or the new file, never a
// broken one. A damaged file is logged and read as empty, and left on disk until the next flush.

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class SettingsStore {
public:
    static SettingsStore& shared();

    // Switches to the folder's file, reading it anew. Unflushed changes are dropped.
    void setDataFolder(const std::string& folder);
    const std::string& dataFolder() const { return folder_; }
    std::string filePath() const;

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    bool contains(const std::string& key) const;

    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void remove(const std::string& key);

    // Writes every entry; false (logged) when the file could not be written.
    bool flush();

private:
    SettingsStore();
    void load();

    enum class Type { String, Bool, Int, Float };
    struct Value {
        Type type;
        std::string text;  // the value as written in the file
    };
    std::string folder_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
