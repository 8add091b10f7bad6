#pragma once
// Reads a whole file only when it is a regular file no larger than a cap. A FIFO, a device or a
// folder is refused at once (opening never waits on a FIFO), and an oversized file is refused
// before any of it is read, so a hostile path can neither block a start nor exhaust memory.

#include <cstddef>
#include <string>

namespace engine {

enum class FileReadStatus { Read, Missing, NotRegular, TooLarge, Failed };

// `reason` says why a file was not read ("not a regular file", "12345 bytes, above the cap of
// 100 bytes", or the system's error).
FileReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                               std::string& reason);

}  // namespace engine
