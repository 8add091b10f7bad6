// bubblesim config: "UI/ui_cfg.json" as the UI configuration holds it, with the level count.
#include "game/data/ui_config.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/json_output.h"

namespace bubblesim {
namespace {

constexpr const char* kConfigFile = "UI/ui_cfg.json";

// The arguments are refused before anything is loaded. The configuration is one shared object:
// InitUiConfig fills it, getMaxConfigLevel is then called on it, and Write prints it, so the three
// calls must stay in this order.
int run(const Invocation& invocation) {
    const Command& self = ConfigCommand();
    if (!invocation.args.empty())
        return Complain(invocation, self, "takes no arguments", kUsageError);
    game::UiConfig& config = *game::UiConfig::getInstance();
    if (!config.InitUiConfig(kConfigFile)) {
        return Complain(invocation, self,
                        std::string("\"") + kConfigFile + "\" is missing or not a JSON object",
                        kContentError);
    }
    // The pattern's %d takes the place of the level number, as in "Level/Level_12.json". What the
    // call returns is not used here.
    config.getMaxConfigLevel("Level/Level_%d.json");
    PrintJson(invocation.out, [&](JsonWriter& json) { Write(json, config); });
    return kOk;
}

}  // namespace

const Command& ConfigCommand() {
    static const Command command{"config", "", "the UI configuration and the level file count",
                                 run};
    return command;
}

}  // namespace bubblesim
