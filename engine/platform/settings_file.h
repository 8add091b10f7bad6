#pragma once
// The file work under the settings store: a lock between processes, the atomic replacement of
// the file, its backup and the copies of damaged files kept beside it. Each failing step names
// itself and the system's error in `failure` ("writing: No space left on device"), so that the
// store can tell one fault from another.

#include <string>

namespace engine {

// An advisory lock (flock) on a lock file in the folder, held while it lives. Waits a bounded
// time for another process's save to finish; not held when it cannot be taken.
class SettingsFolderLock {
public:
    SettingsFolderLock(const std::string& lockPath, std::string& failure);
    ~SettingsFolderLock();
    SettingsFolderLock(const SettingsFolderLock&) = delete;
    SettingsFolderLock& operator=(const SettingsFolderLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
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

// Makes `backupPath` another name of the good file at `path` (a hard link: no copy, no window
// without a backup longer than one unlink), or a copy of `bytes` where links are not supported.
bool refreshBackup(const std::string& folder, const std::string& path,
                   const std::string& backupPath, const std::string& bytes, std::string& failure);

// Renames the file at `path` to "<path>.damaged-N": the first free N from 1 to `maxCopies`, or,
// when all are taken, the oldest of them. The name used goes to `copyPath`.
bool keepDamagedCopy(const std::string& path, int maxCopies, std::string& copyPath,
                     std::string& failure);

}  // namespace engine
