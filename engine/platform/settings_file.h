#pragma once
// The file work under the settings store: a lock between processes, the atomic replacement of
// the file, its backup and the copies of damaged files kept beside it. Each failing step names
// itself and the system's error in `failure` ("writing: No space left on device"), so that the
// store can tell one fault from another.

#include <string>

namespace engine {

// An advisory lock (flock) on a lock file in the folder, held while it lives. A folder or a FIFO
// under the lock file's name is moved aside (as a damaged file is) and a lock file made anew.
class SettingsFolderLock {
public:
    // Whether to wait for another process's save: a frame never does (the save tries again on a
    // later one), the exit's last save does, a bounded time.
    enum class Wait { No, Bounded };
    SettingsFolderLock(const std::string& lockPath, Wait wait, std::string& failure);
    ~SettingsFolderLock();
    SettingsFolderLock(const SettingsFolderLock&) = delete;
    SettingsFolderLock& operator=(const SettingsFolderLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // Not held because another process holds it.
    bool busy() const { return busy_; }
    // Where what stood under the lock file's name went; empty when nothing was moved.
    const std::string& movedAsideTo() const { return movedAsideTo_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string movedAsideTo_;
};

// mkdir -p; true when the folder exists afterwards.
bool makeSettingsFolder(const std::string& folder, std::string& failure);

// Writes `bytes` to a uniquely named temporary file beside `path`, syncs it, renames it over
// `path` and syncs the folder. Any failing step leaves `path` as it was.
bool replaceFileAtomically(const std::string& folder, const std::string& path,
                           const std::string& bytes, std::string& failure);

// Removes temporary files that a writer killed mid-save left in the folder. Call under the lock:
// no live writer has one open then.
void removeLeftoverTemporaries(const std::string& folder, const std::string& fileName);

// Makes `backupPath` another name of the good file at `path`: a hard link made under a temporary
// name and renamed over the old backup, so that a backup exists at every instant (a kill between
// the two steps leaves the old one). Where links are not supported, a copy of `bytes` written
// the same way.
bool refreshBackup(const std::string& folder, const std::string& path,
                   const std::string& backupPath, const std::string& bytes, std::string& failure);

// Whether something other than a regular file (a folder, a FIFO, a device) stands at `path`.
bool isSomethingElseThanAFile(const std::string& path);

// Keeps what stands at `path` as "<path>.damaged-N": the first free N from 1 to `maxCopies`, or,
// when all are taken, the oldest of them. A regular file gets the copy as a second name and stays
// where it is (until a save renames a new file over it); anything else is moved aside. The name
// used goes to `copyPath`, empty when nothing stands at `path`.
bool keepDamagedCopy(const std::string& path, int maxCopies, std::string& copyPath,
                     std::string& failure);

}  // namespace engine
