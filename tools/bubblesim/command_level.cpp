// bubblesim level N: a level file as the level reader fills the level data.
#include "engine/base/command_line.h"
#include "engine/content/file_access.h"
#include "game/data/level_data.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/json_output.h"

namespace bubblesim {
namespace {

int run(const Invocation& invocation) {
    const Command& self = LevelCommand();
    int level = 0;
    // The count is tested first, so args[0] is read only when it exists.
    if (invocation.args.size() != 1 || !engine::ParsePositiveInteger(invocation.args[0], level)) {
        return Complain(invocation, self, "wants one level number, 1 or more", kUsageError);
    }
    std::string path = "Level/Level_" + std::to_string(level) + ".json";
    // The path serves only this check and the messages; the reader below gets just the number.
    // Checking first lets a missing file and a file that is not a JSON object be told apart.
    if (!engine::FileAccess::shared().exists(path)) {
        return Complain(
            invocation, self,
            "no file \"" + path + "\" under \"" + engine::FileAccess::shared().contentRoot() + "\"",
            kContentError);
    }
    // The level data is one shared object, filled in place, so it may be printed only after
    // InitLveleData has succeeded.
    game::LevelData& data = *game::LevelData::getInstance();
    if (!data.InitLveleData(level)) {
        return Complain(invocation, self, "\"" + path + "\" is not a JSON object", kContentError);
    }
    PrintJson(invocation.out, [&](JsonWriter& json) { Write(json, data); });
    return kOk;
}

}  // namespace

const Command& LevelCommand() {
    static const Command command{"level", "N", "a level file as the game reads it", run};
    return command;
}

}  // namespace bubblesim
