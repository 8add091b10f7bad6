/*
 * Saves an SDL surface as a PNG by way of memory. encodePng hands SDL_image a custom stream whose
 * callbacks append to a string, and writePngFile then writes that string to a file descriptor
 * itself, so the result of each system call is seen. The file is opened only after encoding has
 * succeeded, so a failed encode leaves an existing file as it was.
 */
#include "engine/backend/sdl/png_file.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// An SDL stream that appends what is written to a string.
size_t appendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(bytes), size * count);
    return count;
}

Sint64 sizeOfString(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

// The PNG writer only appends; seeking is answered with the end, as a pipe would.
Sint64 seekToEnd(SDL_RWops* stream, Sint64, int) {
    return sizeOfString(stream);
}

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

bool encodePng(SDL_Surface* surface, std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->size = sizeOfString;
    stream->seek = seekToEnd;
    stream->read = nullptr;
    stream->write = appendToString;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = &bytes;
    // The 1 makes SDL_image close the stream, which frees it through closeStream; the string
    // belongs to the caller and stays.
    return IMG_SavePNG_RW(surface, stream, 1) == 0 && !bytes.empty();
}

}  // namespace

bool writePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string bytes;
    if (!encodePng(surface, bytes)) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal arrived before anything was written, so the same bytes are tried again. A
        // partial write instead moves done forward, and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Saved now because close may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (done < bytes.size() || !closed) {
        error = std::strerror(done < bytes.size() ? writeErrno : errno);
        return false;
    }
    return true;
}

}  // namespace engine
