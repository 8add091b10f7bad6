#pragma once
// One subcommand of bubblesim. The dispatcher takes the global flags (--content DIR) off the
// command line and hands the rest to the subcommand named first; a subcommand checks its own
// arguments and answers with an exit status. New subcommands add a Command and one line to the
// dispatcher's table.

#include <iosfwd>
#include <string>
#include <vector>

namespace bubblesim {

enum ExitStatus {
    kOk = 0,
    kContentError = 1,
    kUsageError = 2,
    kStepFailed = 3,     // an app step could not be done
    kLintErrors = 4,     // lint found errors
    kReplayMismatch = 5  // a replayed shot's hash differs from the recorded one
};

struct Invocation {
    std::vector<std::string> args;  // after the subcommand's name, global flags removed
    std::ostream& out;              // the JSON result
    std::ostream& err;              // complaints, one line each
};

struct Command {
    const char* name;
    const char* arguments;  // as shown in the usage text
    const char* summary;
    int (*run)(const Invocation& invocation);
};

const Command& CsvCommand();
const Command& LevelCommand();
const Command& ConfigCommand();
const Command& PlayCommand();
const Command& BotCommand();
const Command& RenderCommand();
const Command& LayoutCommand();
const Command& AppCommand();
const Command& LintCommand();
const Command& PreviewCommand();
const Command& ReplayCommand();
const Command& StatsCommand();

// "bubblesim NAME: " + message, on the error stream; returns the status for convenience.
int Complain(const Invocation& invocation, const Command& command, const std::string& message,
             int status);

}  // namespace bubblesim
