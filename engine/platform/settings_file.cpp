/*
 * Puts POSIX calls together so that one file can be replaced whole, with a lock, a backup and
 * damaged copies around it. The caller makes the folder first, since the lock file is opened
 * without creating folders, and holds the lock while it clears leftovers, renews the backup or
 * moves a damaged file away, and writes. The lock's descriptor is the one piece of state that
 * outlives a call. Results are a bool plus a text, mostly built from errno right after the failing
 * step.
 */
#include "engine/platform/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine {
namespace {

// Long enough for any real save of another process, short enough that a hung one does not
// freeze the game.
constexpr int kLockWaitMilliseconds = 5000;
// The wait is counted in pauses, so 5000 / 5 allows about a thousand of them before giving up.
constexpr int kLockRetryMilliseconds = 5;

// Returns false so that callers can write `return fail(...)` or `call() == 0 || fail(...)`. It
// reads errno, so no other system call may come between the failing one and this.
bool fail(std::string& failure, const char* step) {
    failure = std::string(step) + ": " + std::strerror(errno);
    return false;
}

// A write may take fewer bytes than offered: of 10 bytes it may take 4, and the next round offers
// 6 from offset 4. An empty string succeeds without writing.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A zero result sets no errno; ENOSPC gives the caller's message a cause, and returning
        // keeps the loop from spinning.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Failures are ignored here: the rename or link has already taken effect, and only its survival of
// a power cut is in question.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // makes a rename itself durable
    ::close(fd);
}

// Uses lstat, so a symbolic link does not count as regular, even when it points to a regular file.
bool isRegular(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

SettingsFolderLock::SettingsFolderLock(const std::string& lockPath, std::string& failure) {
    // O_CLOEXEC matters for the lock: flock belongs to the open file, so a started program that
    // inherited the descriptor could keep it locked.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(failure, "opening the lock file");
        return;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = "the lock file is not a regular file";
        ::close(fd);
        return;
    }
    for (int waited = 0;; waited += kLockRetryMilliseconds) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        // Only a lock held elsewhere or an interrupted call is worth another try. Leaving the loop
        // keeps flock's errno intact for the message, which is why `fail` comes before the close.
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockWaitMilliseconds) break;
        const timespec pause{0, kLockRetryMilliseconds * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    fail(failure, "locking");
    ::close(fd);
}

SettingsFolderLock::~SettingsFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool makeSettingsFolder(const std::string& folder, std::string& failure) {
    // Makes each prefix in turn: "/a/b" gives "/a", then "/a/b". Starting at 1 skips the leading
    // slash.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            const std::string part = folder.substr(0, at);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                return fail(failure, "creating the folder");
            }
        }
    }
    // EEXIST above may also mean a plain file of that name, so the end result is checked. Unlike
    // lstat, stat accepts a link to a folder.
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    failure = "creating the folder: not a folder";
    return false;
}

bool replaceFileAtomically(const std::string& folder, const std::string& path,
                           const std::string& bytes, std::string& failure) {
    // Staying beside `path` keeps the rename within one file system, where it is atomic. mkstemp
    // fills in the X characters in place.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) return fail(failure, "creating a temporary file");
    // mkstemp creates the file readable by its owner only. From here `ok` skips the steps after
    // the first failure, so `failure` keeps the first cause.
    bool ok = ::fchmod(fd, 0644) == 0 || fail(failure, "setting permissions");
    ok = ok && (writeAll(fd, bytes) || fail(failure, "writing"));
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && (::fsync(fd) == 0 || fail(failure, "syncing"));
    // A close can report a write the file system deferred (network and full disks).
    if (::close(fd) != 0 && ok) ok = fail(failure, "closing");
    ok = ok && (std::rename(temporary.c_str(), path.c_str()) == 0 || fail(failure, "renaming"));
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

void removeLeftoverTemporaries(const std::string& folder, const std::string& fileName) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // Names are gathered first and deleted after the folder is closed, so the listing does not
    // change while it is read.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Looking for ".tmp" anywhere after the name also catches temporaries of the backup, such
        // as "settings.json.bak.tmp-" and its suffix.
        if (name.compare(0, fileName.size(), fileName) == 0 &&
            name.find(".tmp", fileName.size()) != std::string::npos) {
            leftovers.push_back(folder + "/" + name);
        }
    }
    ::closedir(dir);
    struct stat info;
    for (const std::string& path : leftovers) {
        if (isRegular(path, info)) ::unlink(path.c_str());
    }
}

bool refreshBackup(const std::string& folder, const std::string& path,
                   const std::string& backupPath, const std::string& bytes, std::string& failure) {
    // link does not replace an existing name, so the old backup has to go first; having none is
    // fine.
    if (::unlink(backupPath.c_str()) != 0 && errno != ENOENT) {
        return fail(failure, "removing the old backup");
    }
    // Both names now share one file. A later rename over `path` moves only that name, and the
    // backup keeps the old contents.
    if (::link(path.c_str(), backupPath.c_str()) == 0) {
        syncFolder(folder);
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EXDEV && errno != EMLINK) {
        return fail(failure, "linking the backup");
    }
    return replaceFileAtomically(folder, backupPath, bytes, failure);
}

bool keepDamagedCopy(const std::string& path, int maxCopies, std::string& copyPath,
                     std::string& failure) {
    copyPath.clear();
    time_t oldest = 0;
    for (int number = 1; number <= maxCopies; ++number) {
        const std::string candidate = path + ".damaged-" + std::to_string(number);
        struct stat info;
        // A free number ends the search even if an older candidate was already noted. With 1 and 2
        // taken, 3 is used. Any other lstat error passes over that number.
        if (::lstat(candidate.c_str(), &info) != 0) {
            if (errno != ENOENT) continue;
            copyPath = candidate;
            break;
        }
        // Only regular files may be replaced. A rename keeps the modification time, so the oldest
        // is the one last written longest ago, not the one set aside first.
        if (S_ISREG(info.st_mode) && (copyPath.empty() || info.st_mtime < oldest)) {
            copyPath = candidate;
            oldest = info.st_mtime;
        }
    }
    if (copyPath.empty()) {
        failure = "keeping the damaged file: no free name for a copy";
        return false;
    }
    if (std::rename(path.c_str(), copyPath.c_str()) != 0) {
        return fail(failure, "keeping the damaged file");
    }
    return true;
}

}  // namespace engine
