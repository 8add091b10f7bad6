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
// - a save never waits for another process's: one that finds the lock taken says false and
//   tries again at the next frames (`saveWaitsForLock`); only the exit's last save waits, a
//   bounded time;
// - every write is checked: a save that fails leaves the old file and `flush` says false, with
//   one log line per distinct failure (a full disk logs once, not at every save);
// - the last good file is kept as "settings.json.bak", refreshed in one rename so that a backup
//   exists at every instant; when the file is damaged (or missing while the backup is there) the
//   store starts from the backup and says so;
// - a damaged file costs only its damaged entries: every whole entry is read back (over the
//   backup's, being newer), and the damage is logged;
// - a file that cannot be read whole, a damaged backup, and a file holding an entry that a
//   reader finds of the wrong type are never overwritten: the next save first keeps them as
//   "<name>.damaged-N" (at most kMaxDamagedCopies of each, the oldest replaced);
// - only a regular file of at most kMaxFileBytes is read; a FIFO, a device or a folder is
//   refused at once, and one standing under the file's, the backup's or the lock's name is moved
//   aside like a damaged file so that saving goes on;
// - floats that JSON cannot hold (NaN, infinities) are refused with a log line.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/settings_text.h"

namespace engine {

class SettingsStore {
public:
    // Far above any real progress (a few kilobytes), far below what could hurt a phone.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDamagedCopies = 5;
    // How long saves may wait for another process's lock before they count as failing.
    static constexpr std::chrono::seconds kLockPatience{5};

    static SettingsStore& shared();

    // Switches to the folder's file, reading it anew. Unflushed changes are dropped.
    void setDataFolder(const std::string& folder);
    const std::string& dataFolder() const { return folder_; }
    std::string filePath() const;
    std::string backupPath() const;
    std::string lockPath() const;

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    bool contains(const std::string& key) const;
    // An entry read with another type's getter reads as that number when both are numbers (a
    // bool is one too); a string read as a number, or a number as a string, gives the fallback
    // and is reported as a damaged entry.
    enum class EntryType { Absent, String, Bool, Int, Float };
    EntryType entryType(const std::string& key) const;
    // For a reader that finds an entry of the wrong type or form: logged once per key and
    // reading, and the files it was read from are kept as damaged copies at the next save,
    // before the entry can be overwritten.
    void reportDamagedEntry(const std::string& key, const std::string& what) const;

    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // A NaN or an infinity is refused (logged); the entry keeps its value.
    void setFloat(const std::string& key, float value);
    void remove(const std::string& key);

    // Writes every entry; false when the file could not be written (the old one stays), or not
    // yet because another process is saving. Nothing is written when nothing changed since the
    // last write.
    bool flush();
    // The exit's last save: as flush, but waits a bounded time for another process's save.
    bool flushBeforeExit();
    // A save found another process's lock and waits for a later flush (the application makes
    // one at every frame while this is true).
    bool saveWaitsForLock() const { return lockBusy_ && changed_; }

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
    using Type = SettingsEntry::Type;
    using Value = SettingsEntry;
    using Values = SettingsEntries;
    enum class FileState { Missing, Whole, Damaged };
    struct FileRead {
        FileState state = FileState::Missing;
        Values entries;       // every whole entry
        std::string why;      // why it is damaged
        bool parsed = false;  // read and parsed, as opposed to refused before its text was read
        int lost = 0;
    };

    SettingsStore();
    void load();
    static FileRead readFile(const std::string& path);
    void reportDamagedFile(const std::string& path, const FileRead& read);
    const Value* find(const std::string& key) const;
    const Value* findNumber(const std::string& key) const;
    bool encode(std::string& bytes, std::string& failure) const;
    bool save(bool waitForLock);
    bool saveUnderLock(std::string& failure);
    bool keepAside(const std::string& path, std::string& failure);
    void refreshTheBackup(const std::string& onDisk);
    bool lockIsBusy(const std::string& failure);
    bool reportFlush(bool saved, const std::string& failure);
    void put(const std::string& key, Value value);

    std::string folder_;
    Values values_;
    bool savingFails_ = false;
    bool changed_ = false;  // since the last write, or the file on disk is not what we hold
    int batchDepth_ = 0;
    bool flushWaits_ = false;  // a flush asked for inside a batch
    std::string lastFailure_;  // logged already; a repeat is not logged again
    std::string lastBackupFailure_;
    std::vector<std::string> sources_;            // the files the values were read from
    mutable std::set<std::string> owedCopies_;    // to keep as damaged copies at the next save
    mutable std::set<std::string> reportedKeys_;  // damaged entries logged since the reading
    bool lockBusy_ = false;
    std::chrono::steady_clock::time_point lockBusySince_;
};

}  // namespace engine
