// bubblesim preview --level N -o FILE.png [--scale S] [--color-blind on|off]: the whole level as
// it stands at load,
// with its lint findings marked, drawn to a PNG (level_preview.h).
#include <filesystem>
#include <ostream>
#include <system_error>

#include "engine/base/command_line.h"
#include "game/data/level_data.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/flag_values.h"
#include "tools/bubblesim/json_output.h"
#include "tools/bubblesim/level_preview.h"

namespace bubblesim {
namespace {

// Limits of --scale in pixels per point; the message below spells them out as text and must be
// changed with them.
constexpr double kLeastScale = 0.1, kMostScale = 4;

// All flags and the output folder are checked before any content is read, so a wrong argument
// costs no work and writes no picture.
int run(const Invocation& invocation) {
    const Command& self = PreviewCommand();
    std::map<std::string, std::string> flags;
    std::string error;
    if (!ReadFlagValues(invocation.args, {"--level", "-o", "--scale", "--color-blind"}, flags,
                        error)) {
        return Complain(invocation, self, error, kUsageError);
    }
    int level = 0;
    // `count` comes first because operator[] would insert an empty entry for a flag that was not
    // given.
    if (!flags.count("--level") || !engine::ParsePositiveInteger(flags["--level"], level)) {
        return Complain(invocation, self, "--level N (1 or more) is required", kUsageError);
    }
    if (!flags.count("-o") || flags["-o"].empty()) {
        return Complain(invocation, self, "-o FILE.png is required", kUsageError);
    }
    PreviewLayout layout;
    // Parses straight into the layout, so without the flag PreviewLayout's own default scale
    // stays. The limits are included: 0.1 and 4 both pass.
    if (flags.count("--scale") && (!engine::ParseDecimal(flags["--scale"], layout.scale) ||
                                   layout.scale < kLeastScale || layout.scale > kMostScale)) {
        return Complain(invocation, self, "--scale wants pixels per point from 0.1 to 4",
                        kUsageError);
    }
    // Without the flag the default of PreviewLayout applies, which is why "off" is a value of its
    // own.
    if (flags.count("--color-blind")) {
        const std::string& mode = flags["--color-blind"];
        if (mode != "on" && mode != "off") {
            return Complain(invocation, self, "--color-blind wants on or off", kUsageError);
        }
        layout.colorBlind = mode == "on";
    }
    const std::string output = flags["-o"];
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code ignored;
    // An empty folder means a bare file name, written to the current folder.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        return Complain(invocation, self, "the folder of \"" + output + "\" does not exist",
                        kUsageError);
    }

    const LintContent content = LintContent::read();
    const std::vector<LintFinding> findings = LintLevel(level, content);
    // Looks only at the first finding, and must come before the drawing, which needs a level that
    // could be read.
    if (!findings.empty() && findings.front().code == "unreadable") {
        return Complain(invocation, self, findings.front().message, kContentError);
    }
    // Draws from the shared LevelData in the state it has after linting. `run` loads nothing into
    // it itself, so keep this after LintLevel.
    const Canvas canvas =
        DrawLevelPreview(level, *game::LevelData::getInstance(), content, findings, layout);
    if (!canvas.savePng(output)) {
        return Complain(invocation, self, "cannot write \"" + output + "\"", kContentError);
    }
    int errors = 0;
    // The bool adds 1 for an error and 0 for a warning; the rest are the warnings, so 5 findings
    // with 2 errors give 3. Each finding counts once here, whatever its `repeats`, unlike in the
    // totals of lint.
    for (const LintFinding& finding : findings) errors += finding.error;
    PrintJsonLine(invocation.out, [&](LineWriter& json) {
        json.Key("event");
        json.String("preview");
        json.Key("level");
        json.Int(level);
        json.Key("file");
        json.String(output.c_str());
        json.Key("size");
        json.StartArray();
        json.Int(canvas.width());
        json.Int(canvas.height());
        json.EndArray();
        json.Key("errors");
        json.Int(errors);
        json.Key("warnings");
        json.Int(static_cast<int>(findings.size()) - errors);
    });
    // Lint errors do not fail the command: they are marked in the picture and counted in the line
    // above.
    return kOk;
}

}  // namespace

const Command& PreviewCommand() {
    static const Command command{"preview",
                                 "--level N -o FILE.png [--scale S] [--color-blind on|off]",
                                 "draws a whole level at load, its lint findings marked", run};
    return command;
}

}  // namespace bubblesim
