#pragma once
// The flags of the designer's commands (preview, replay, stats): each known flag at most once,
// as "--flag VALUE" or "--flag=VALUE", gathered by name for the command to read.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bubblesim {

// False, with `error`, for an unknown or repeated flag, a missing value or a word that is not
// a flag.
bool ReadFlagValues(const std::vector<std::string>& args, const std::set<std::string>& known,
                    std::map<std::string, std::string>& values, std::string& error);

}  // namespace bubblesim
