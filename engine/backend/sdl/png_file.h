#pragma once
// Writes a surface as a PNG file, every byte checked: the picture is encoded in memory first and
// then written and closed, so a full disk (or /dev/full) is a failure, never a silent success.

#include <SDL.h>

#include <string>

namespace engine {

// False, with the reason in `error`, when the picture cannot be encoded or written.
bool writePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
