/*
 * Replaces a settings file so that its name leads to either the old or the new content, even after
 * a crash. New bytes go to a temporary file beside the target, are synced and then renamed over
 * it; backups and damaged copies are hard links where the file system allows. SettingsFolderLock
 * keeps out other processes that take the same flock, but the functions that change files do not
 * take it, so the caller holds it around them.
 */
#include "engine/platform/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace engine {
namespace {

// For the exit's last save, which no later frame can retry: long enough for any real save of
// another process, short enough that a hung one does not hold up the exit.
constexpr int kLockWaitMilliseconds = 5000;
constexpr int kLockRetryMilliseconds = 5;

// Always returns false, so callers can return it or chain it after ||.
bool fail(std::string& failure, const char* step) {
    failure = std::string(step) + ": " + std::strerror(errno);
    return false;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A write of zero bytes sets no errno, so one is chosen here for the failure text;
            // going on instead could loop forever.
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // makes a rename itself durable
    ::close(fd);
}

bool isRegular(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The lock file, opened; a folder or a FIFO under its name is moved aside (to `movedAsideTo`)
// and the file made anew. -1 when it cannot be had.
int openLockFile(const std::string& lockPath, std::string& movedAsideTo, std::string& failure) {
    // The first pass may move an obstacle aside, the second opens the name again. EISDIR goes on
    // with fd at -1, since a folder is such an obstacle.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EISDIR) {
            fail(failure, "opening the lock file");
            return -1;
        }
        struct stat info;
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
        if (fd >= 0) ::close(fd);
        if (attempt == 0 && !keepDamagedCopy(lockPath, 1, movedAsideTo, failure)) return -1;
    }
    failure = "the lock file is not a regular file";
    return -1;
}

bool linksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV ||
           error == EMLINK || error == ENOSYS;
}

// Makes `to` another name of the file at `from` in one step, whatever `to` was: a hard link
// under a temporary name, renamed over `to`. False with errno set otherwise.
bool linkOver(const std::string& from, const std::string& to) {
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Unique among live processes by the pid; a dead one's leftover is passed by.
        const std::string temporary =
            to + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(made++);
        if (::link(from.c_str(), temporary.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (std::rename(temporary.c_str(), to.c_str()) == 0) return true;
        // Callers pass errno to linksUnsupported, so the unlink must not overwrite the rename's
        // error.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    errno = EEXIST;
    return false;
}

}  // namespace

// fd_ is set only once the lock is held. Bounded retries every 5 ms for up to 5000 ms, at most
// about 1000 tries; otherwise the deadline is already reached and a busy lock ends the loop at
// once.
SettingsFolderLock::SettingsFolderLock(const std::string& lockPath, Wait wait,
                                       std::string& failure) {
    const int fd = openLockFile(lockPath, movedAsideTo_, failure);
    if (fd < 0) return;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(wait == Wait::Bounded ? kLockWaitMilliseconds : 0);
    int error = 0;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMilliseconds));
    }
    busy_ = error == EWOULDBLOCK;
    if (busy_) {
        failure = "locking: another process holds the lock";
    } else {
        errno = error;
        fail(failure, "locking");
    }
    ::close(fd);
}

SettingsFolderLock::~SettingsFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

// Creates each parent in turn: "/data/app" makes "/data", then "/data/app". Starting at 1 skips
// the empty name before a leading slash. EEXIST may also mean a file of that name, so the final
// stat decides.
bool makeSettingsFolder(const std::string& folder, std::string& failure) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            const std::string part = folder.substr(0, at);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                return fail(failure, "creating the folder");
            }
        }
    }
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    failure = "creating the folder: not a folder";
    return false;
}

bool replaceFileAtomically(const std::string& folder, const std::string& path,
                           const std::string& bytes, std::string& failure) {
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) return fail(failure, "creating a temporary file");
    // Each step runs only while ok holds, so the text keeps the first failure. mkstemp creates the
    // file with mode 0600, hence the fchmod. The fsync must precede the rename, or a crash could
    // leave the name on unwritten data.
    bool ok = ::fchmod(fd, 0644) == 0 || fail(failure, "setting permissions");
    ok = ok && (writeAll(fd, bytes) || fail(failure, "writing"));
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

// Temporaries of derived names match too: for "settings", both "settings.tmp-a1B2c3" and
// "settings.bak.tmp-41-0" go. A dead process's file looks the same as one still being written, so
// run this only while no other save is under way.
void removeLeftoverTemporaries(const std::string& folder, const std::string& fileName) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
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

// After linking, path and backupPath are one file with two names. The backup stays unchanged only
// because saves rename a new file over path; writing path in place would change both. Only the
// fallback uses bytes, so they have to equal what path holds.
bool refreshBackup(const std::string& folder, const std::string& path,
                   const std::string& backupPath, const std::string& bytes, std::string& failure) {
    if (linkOver(path, backupPath)) {
        syncFolder(folder);
        return true;
    }
    if (!linksUnsupported(errno)) return fail(failure, "linking the backup");
    return replaceFileAtomically(folder, backupPath, bytes, failure);
}

// False for a missing path; true for a symbolic link, even one to a regular file.
bool isSomethingElseThanAFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && !isRegular(path, info);
}

// Picks the lowest free number up to maxCopies, else replaces the regular copy with the oldest
// modification time. With maxCopies 3 and copies 1 and 3 present, 2 is taken. A missing path
// succeeds with copyPath empty. Where links work, a regular file also stays at path; anything else
// is moved away.
bool keepDamagedCopy(const std::string& path, int maxCopies, std::string& copyPath,
                     std::string& failure) {
    copyPath.clear();
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT || fail(failure, "keeping the damaged file");
    }
    const bool regular = isRegular(path, info);
    std::string oldest;
    time_t oldestTime = 0;
    for (int number = 1; number <= maxCopies && copyPath.empty(); ++number) {
        const std::string candidate = path + ".damaged-" + std::to_string(number);
        struct stat copy;
        if (::lstat(candidate.c_str(), &copy) != 0) {
            if (errno == ENOENT) copyPath = candidate;
        } else if (S_ISREG(copy.st_mode) && (oldest.empty() || copy.st_mtime < oldestTime)) {
            oldest = candidate;
            oldestTime = copy.st_mtime;
        }
    }
    if (copyPath.empty()) copyPath = oldest;
    if (copyPath.empty()) {
        failure = "keeping the damaged file: no free name for a copy";
        return false;
    }
    if (regular) {
        if (linkOver(path, copyPath)) return true;
        if (!linksUnsupported(errno)) return fail(failure, "keeping the damaged file");
        // No links here: the file itself moves, and the save writes a new one at once.
    } else if (copyPath == oldest) {
        ::unlink(copyPath.c_str());  // a folder cannot be renamed over a file
    }
    if (std::rename(path.c_str(), copyPath.c_str()) != 0) {
        return fail(failure, "keeping the damaged file");
    }
    return true;
}

}  // namespace engine
