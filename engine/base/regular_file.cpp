/*
 * Opens the path first and then examines the open descriptor, so the file checked is the file read
 * even if the path is replaced meanwhile. After a successful open, each outcome sets a status and
 * falls through to the single close at the end. `out` holds content only when the status is Read.
 */
#include "engine/base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

FileReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                               std::string& reason) {
    out.clear();
    reason.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        // ENOTDIR, where a parent in the path is not a folder, counts as missing too.
        return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                   : FileReadStatus::Failed;
    }
    struct stat info;
    FileReadStatus status = FileReadStatus::Read;
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        status = FileReadStatus::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        status = FileReadStatus::NotRegular;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        reason = std::to_string(info.st_size) + " bytes, above the cap of " +
                 std::to_string(maxBytes) + " bytes";
        status = FileReadStatus::TooLarge;
    } else {
        // Read to the end, not to the size seen: a file may still grow, but never past the cap.
        out.resize(std::min(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
        std::size_t done = 0;
        for (;;) {
            // The buffer starts one byte longer than the size seen, so a file that has not grown
            // reaches its end without a resize: 100 bytes go into 101, and the next read returns
            // 0.
            if (done == out.size()) {
                // The buffer stops growing at `maxBytes` + 1, so filling it proves the file is
                // over the cap.
                if (out.size() > maxBytes) break;
                out.resize(std::min(out.size() * 2, maxBytes + 1));
            }
            const ssize_t n = ::read(fd, &out[done], out.size() - done);
            // A signal interrupted the read before any data came; try again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::strerror(errno);
                status = FileReadStatus::Failed;
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (status == FileReadStatus::Read && done > maxBytes) {
            reason = "grew above the cap of " + std::to_string(maxBytes) + " bytes";
            status = FileReadStatus::TooLarge;
        }
        // Trims the spare room, or discards what was partly read before a failure.
        out.resize(status == FileReadStatus::Read ? done : 0);
    }
    ::close(fd);
    return status;
}

}  // namespace engine
