#pragma once
// The persistent key-value store of the player's settings and progress: string, boolean,
// integer and float entries, kept in memory and written to one file by `flush`.
//
// The file lives in the user data folder (configurable; by default
// $XDG_DATA_HOME/bubble-core or ~/.local/share/bubble-core). No single fault loses older
// progress:
// - a save goes to a uniquely named temporary file, is synced and renamed over the old file,
//   under an advisory lock, so a crash or a second game process leaves one whole file (the
//   last save wins);
// - every write is checked: a save that fails leaves the old file and `flush` says false, with
//   one log line per distinct failure (a full disk logs once, not at every save);
// - the last good file is kept as "settings.json.bak"; when the file is damaged (or missing
//   while the backup is there) the store starts from the backup and says so;
// - a file that cannot be read is never overwritten: the next save first keeps it as
//   "settings.json.damaged-N" (at most kMaxDamagedCopies of them, the oldest replaced);
// - only a regular file of at most kMaxFileBytes is read; a FIFO, a device or a folder is
//   refused at once;
// - floats that JSON cannot hold (NaN, infinities) are refused with a log line.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class SettingsStore {
public:
    // Far above any real progress (a few kilobytes), far below what could hurt a phone.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDamagedCopies = 5;

    static SettingsStore& shared();

    // Switches to the folder's file, reading it anew. Unflushed changes are dropped.
    void setDataFolder(const std::string& folder);
    const std::string& dataFolder() const { return folder_; }
    std::string filePath() const;
    std::string backupPath() const;

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    bool contains(const std::string& key) const;

    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // A NaN or an infinity is refused (logged); the entry keeps its value.
    void setFloat(const std::string& key, float value);
    void remove(const std::string& key);

    // Writes every entry; false when the file could not be written (the old one stays). Nothing
    // is written when nothing changed since the last write.
    bool flush();

    // While a batch lives, flushes wait for its end, where one write holds them all (batches
    // nest; the outermost one writes). A crash inside a batch loses at most that batch.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // True from a failed flush until one succeeds: the progress is not reaching the disk.
    bool savingFails() const { return savingFails_; }

private:
    enum class Type { String, Bool, Int, Float };
    struct Value {
        Type type;
        std::string text;  // the value as written in the file
    };
    using Values = std::map<std::string, Value>;
    enum class FileState { Missing, Good, Unusable };

    SettingsStore();
    void load();
    // Reads one file into `into`; `why` tells why an unusable file is unusable.
    static FileState readFile(const std::string& path, Values& into, std::string& why);
    // False for text that is not a settings file; `skipped` counts entries of no known shape.
    static bool parse(const std::string& text, Values& into, int& skipped);
    bool encode(std::string& bytes, std::string& failure) const;
    bool saveUnderLock(std::string& failure);
    bool reportFlush(bool saved, const std::string& failure);
    void put(const std::string& key, Value value);

    std::string folder_;
    Values values_;
    bool savingFails_ = false;
    bool changed_ = false;  // since the last write, or the file on disk is not what we hold
    int batchDepth_ = 0;
    bool flushWaits_ = false;  // a flush asked for inside a batch
    std::string lastFailure_;  // logged already; a repeat is not logged again
};

}  // namespace engine
