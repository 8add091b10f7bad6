// bubblesim lint [--level N | --all]: the checks of level_lint.h on one level or on every level,
// one JSON line per finding and an end line with the counts.
#include <algorithm>
#include <ostream>

#include "engine/base/command_line.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/json_output.h"
#include "tools/bubblesim/level_lint.h"

namespace bubblesim {
namespace {

void printFinding(std::ostream& out, const LintFinding& finding) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("finding");
        json.Key("level");
        json.Int(finding.level);
        json.Key("severity");
        json.String(finding.error ? "error" : "warning");
        json.Key("code");
        json.String(finding.code.c_str());
        json.Key("cell");
        // The key is written either way, null for a finding about the level as a whole, so a
        // reader can count on it. "repeats", in contrast, appears only when above zero.
        if (finding.hasCell) {
            json.StartArray();
            json.Int(finding.cell.row);
            json.Int(finding.cell.col);
            json.EndArray();
        } else {
            json.Null();
        }
        json.Key("message");
        json.String(finding.message.c_str());
        if (finding.repeats > 0) {
            json.Key("repeats");
            json.Int(finding.repeats);
        }
    });
}

// `levels` is the number of levels walked, including those without findings.
void printEnd(std::ostream& out, int levels, int errors, int warnings) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("end");
        json.Key("levels");
        json.Int(levels);
        json.Key("errors");
        json.Int(errors);
        json.Key("warnings");
        json.Int(warnings);
    });
}

// Accepts exactly three forms: --all, --level N and --level=N. Findings are collected first and
// printed afterwards, so no line appears until all checks have run.
int run(const Invocation& invocation) {
    const Command& self = LintCommand();
    const std::vector<std::string>& args = invocation.args;
    int only = 0;
    bool all = false;
    if (args.size() == 1 && args[0] == "--all") {
        all = true;
    } else if (args.size() == 2 && args[0] == "--level") {
        if (!engine::ParsePositiveInteger(args[1], only)) {
            return Complain(invocation, self, "--level wants a level number, 1 or more",
                            kUsageError);
        }
    } else if (args.size() == 1 && args[0].rfind("--level=", 0) == 0) {
        // "--level=" is eight characters long, so "--level=12" leaves "12".
        if (!engine::ParsePositiveInteger(args[0].substr(8), only)) {
            return Complain(invocation, self, "--level wants a level number, 1 or more",
                            kUsageError);
        }
    } else {
        return Complain(invocation, self, "wants --level N or --all", kUsageError);
    }

    const LintContent content = LintContent::read();
    std::vector<LintFinding> findings;
    int levels = 0;
    // Every level the UI configuration counts and every level file there is.
    const int first = all ? 1 : only;
    // The larger of the two counts, so neither a counted level nor an extra file is skipped: with
    // 100 levels configured and a file for level 103, the run goes from 1 to 103. For --level 5
    // both ends are 5.
    const int last = all ? std::max(content.levelCount, content.highestLevelFile) : only;
    for (int level = first; level <= last; ++level, ++levels) {
        for (LintFinding& finding : LintLevel(level, content)) findings.push_back(finding);
    }
    // This check takes no level range and may report on other levels, so its findings are filtered
    // here; LintIntroductions gets the range instead.
    for (LintFinding& finding : LintTutorials(content)) {
        if (all || finding.level == only) findings.push_back(finding);
    }
    for (LintFinding& finding : LintIntroductions(content, first, last)) {
        findings.push_back(finding);
    }
    // A finding with repeats 7 adds 7 and one with repeats 0 adds 1, so these totals can exceed
    // the number of lines printed.
    int errors = 0, warnings = 0;
    for (const LintFinding& finding : findings) {
        printFinding(invocation.out, finding);
        // A summary line stands for the findings it counts.
        (finding.error ? errors : warnings) += std::max(1, finding.repeats);
    }
    printEnd(invocation.out, levels, errors, warnings);
    // Warnings alone leave the exit code at kOk.
    return errors > 0 ? kLintErrors : kOk;
}

}  // namespace

const Command& LintCommand() {
    static const Command command{"lint", "--level N | --all",
                                 "checks level files: a JSON line per finding, exit 4 on errors",
                                 run};
    return command;
}

}  // namespace bubblesim
