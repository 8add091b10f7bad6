/*
 * Collects flags into a map, one TakeFlag call per flag, and stops at the first error.
 */
#include "tools/bubblesim/flag_values.h"

#include "engine/base/command_line.h"

namespace bubblesim {

bool ReadFlagValues(const std::vector<std::string>& args, const std::set<std::string>& known,
                    std::map<std::string, std::string>& values, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag, value;
        if (!engine::TakeFlag(args, i, known, flag, value, error)) return false;
        // emplace does not overwrite: a repeated flag keeps its first value and gives false here,
        // as would an entry already in the map.
        if (!values.emplace(flag, value).second) {
            error = flag + " is given twice";
            return false;
        }
    }
    return true;
}

}  // namespace bubblesim
