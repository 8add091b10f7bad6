/*
 * Reads the command line, strips the global flags and hands the remaining words to the command
 * named first among them. RunBubblesim settles the content root before it looks the command up,
 * then stores it in the shared FileAccess and returns the command's own status. Errors found here
 * print the usage text to the error stream and give kUsageError. It can be called again from
 * inside a running command: stats plays each of its runs that way, passing its content root along.
 */
#include "tools/bubblesim/dispatcher.h"

#include <sys/stat.h>

#include <ostream>
#include <utility>

#include "engine/base/log.h"
#include "engine/content/content_root.h"
#include "engine/content/file_access.h"
#include "tools/bubblesim/command.h"

namespace bubblesim {
namespace {

// A command must be listed here to be found by RunBubblesim and shown by usage, which prints in
// this order.
const Command* const* commands(std::size_t& count) {
    static const Command* const table[] = {&CsvCommand(),     &LevelCommand(),  &ConfigCommand(),
                                           &PlayCommand(),    &BotCommand(),    &RenderCommand(),
                                           &LayoutCommand(),  &AppCommand(),    &LintCommand(),
                                           &PreviewCommand(), &ReplayCommand(), &StatsCommand()};
    count = sizeof table / sizeof table[0];
    return table;
}

void usage(std::ostream& stream) {
    stream << "usage: bubblesim [--content DIR] [--log LEVEL] COMMAND [ARGS]\n"
              "Shows the content as the game reads it, and plays levels, as JSON on standard\n"
              "output.\n"
              "  --content DIR   the content root (default: ./content, else this checkout's)\n"
              "  --log LEVEL     the log lines on standard error: warning (the default: warnings\n"
              "                  and errors), info (also what happened), debug (everything)\n";
    std::size_t count = 0;
    const Command* const* table = commands(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string call = std::string(table[i]->name) + " " + table[i]->arguments;
        // A long call gets its summary on the next line, under the short ones' summaries.
        const std::string gap =
            call.size() < 16 ? std::string(16 - call.size(), ' ') : "\n" + std::string(18, ' ');
        // Summaries start at column 18: two spaces, then the call padded to 16. A call of 10
        // characters gets 6 spaces; one of 16 or more moves its summary to a new line.
        stream << "  " << call << gap << table[i]->summary << "\n";
    }
}

int usageError(std::ostream& err, const std::string& message) {
    err << "bubblesim: " << message << "\n";
    usage(err);
    return kUsageError;
}

// A lone "-" is a plain word, and "--seed=3" already carries its value, so neither takes the next
// word.
bool takesValue(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && arg.find('=') == std::string::npos;
}

enum class GlobalFlag { None, Content, Log };

// bubblesim's own flags, "--content DIR" or "--content=DIR" and the same for --log, anywhere
// among the arguments: which one args[i] is, its value (empty when missing) and i on its last
// word.
GlobalFlag takeGlobalFlag(const std::vector<std::string>& args, std::size_t& i,
                          std::string& value) {
    for (auto [name, flag] : {std::pair{std::string("--content"), GlobalFlag::Content},
                              std::pair{std::string("--log"), GlobalFlag::Log}}) {
        if (args[i] == name) {
            // The next word is taken whatever it looks like: "--content --log" makes "--log" the
            // folder. With no next word, value stays empty.
            if (i + 1 < args.size()) value = args[++i];
            return flag;
        }
        if (args[i].rfind(name + "=", 0) == 0) {
            value = args[i].substr(name.size() + 1);
            return flag;
        }
    }
    return GlobalFlag::None;
}

// stat follows symbolic links, so a link to a folder passes too.
bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Returns the status it was given, so a caller can report and return in one statement, or report
// and carry on as stats does for runs that did not play.
int Complain(const Invocation& invocation, const Command& command, const std::string& message,
             int status) {
    invocation.err << "bubblesim " << command.name << ": " << message << "\n";
    return status;
}

int RunBubblesim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string contentRoot;
    bool contentGiven = false, logGiven = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins over whatever follows it, but an error in an earlier word has already
        // returned, and after a command's flag "--help" is taken as that flag's value.
        if (arg == "--help" || arg == "-h") {
            usage(out);
            return kOk;
        }
        std::string value;
        const GlobalFlag flag = takeGlobalFlag(args, i, value);
        if (flag == GlobalFlag::Content) {
            if (contentGiven) return usageError(err, "--content is given twice");
            if (value.empty()) return usageError(err, "--content needs a folder");
            contentRoot = value;
            contentGiven = true;
        } else if (flag == GlobalFlag::Log) {
            engine::Log::Level level = engine::Log::Level::Warning;
            if (logGiven) return usageError(err, "--log is given twice");
            if (!engine::Log::parseLevel(value.c_str(), level)) {
                return usageError(err, "--log wants warning, info or debug");
            }
            // Takes effect at once, even if a later argument turns out to be wrong.
            engine::Log::setLevel(level);
            logGiven = true;
        } else {
            rest.push_back(arg);
            // Every command's flag takes a value: the word after it is that value, even when
            // it reads "--help", and the command judges it.
            if (takesValue(arg) && i + 1 < args.size()) rest.push_back(args[++i]);
        }
    }
    // From here on rest[0] must be the command: in "--level 3 bot" the first word is "--level",
    // which is reported as an unknown command.
    if (rest.empty()) return usageError(err, "no command given");
    contentRoot = engine::FindContentRoot(contentRoot, BUBBLE_DEFAULT_CONTENT);
    if (!isFolder(contentRoot)) {
        return usageError(err, "content folder \"" + contentRoot + "\" does not exist");
    }

    std::size_t count = 0;
    const Command* const* table = commands(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (rest[0] != table[i]->name) continue;
        // Must come before run, since commands such as stats read their files through this shared
        // object. The root stays set after the command returns.
        engine::FileAccess::shared().setContentRoot(contentRoot);
        Invocation invocation{std::vector<std::string>(rest.begin() + 1, rest.end()), out, err};
        return table[i]->run(invocation);
    }
    return usageError(err, "unknown command \"" + rest[0] + "\"");
}

}  // namespace bubblesim
