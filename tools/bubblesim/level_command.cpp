/*
 * Carries a level command from its arguments to its exit status. RunLevelCommand takes --record
 * off the arguments, parses the rest, checks the level file and settings folder, and only then
 * builds the run and hands it to the caller's `play`. The end line and the optional replay follow
 * once `play` returns. PlayTouches is a ready-made piece of playing for such a callback.
 */
#include "tools/bubblesim/level_command.h"

#include <sys/stat.h>

#include <string>

#include "engine/content/file_access.h"
#include "game/data/level_data.h"
#include "tools/bubblesim/game_run.h"
#include "tools/bubblesim/replay_file.h"
#include "tools/bubblesim/settings_folder.h"

namespace bubblesim {

namespace {

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool TakeSingleFlag(const std::vector<std::string>& args, const std::string& flag,
                    std::vector<std::string>& rest, std::string& value, std::string& error) {
    const std::string joinedPrefix = flag + "=";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool joined = args[i].rfind(joinedPrefix, 0) == 0;
        if (!joined && args[i] != flag) {
            rest.push_back(args[i]);
            continue;
        }
        // A non-empty value doubles as the mark that the flag was seen, so callers must pass
        // `value` in empty.
        if (!value.empty()) {
            error = flag + " is given twice";
            return false;
        }
        // "--record=a" gives "a" from the same word; "--record a" takes the next word, whatever it
        // looks like, and the extra ++i keeps it out of `rest`. A flag at the very end gives an
        // empty value, refused below.
        value = joined ? args[i].substr(joinedPrefix.size()) : i + 1 < args.size() ? args[++i] : "";
        if (value.empty()) {
            error = flag + " wants a value";
            return false;
        }
    }
    return true;
}

bool TakeRecordFlag(const std::vector<std::string>& args, std::vector<std::string>& rest,
                    std::string& record, std::string& error) {
    if (TakeSingleFlag(args, "--record", rest, record, error)) return true;
    // An empty record means the value was missing, and the message is made more exact; after a
    // repeat it still holds the first file, and "given twice" stands.
    if (record.empty()) error = "--record wants a file";
    return false;
}

int RunLevelCommand(const Invocation& invocation, const Command& command, bool touches,
                    const std::function<void(LevelPlay&, const RunOptions&)>& play) {
    RunOptions options;
    std::string error, record;
    std::vector<std::string> args;
    if (!TakeRecordFlag(invocation.args, args, record, error) ||
        !ParseRunOptions(args, touches, options, error)) {
        return Complain(invocation, command, error, kUsageError);
    }
    const engine::FileAccess& files = engine::FileAccess::shared();
    const std::string levelFile = "Level/Level_" + std::to_string(options.level) + ".json";
    if (!files.exists(levelFile)) {
        return Complain(invocation, command,
                        "no file \"" + levelFile + "\" under \"" + files.contentRoot() + "\"",
                        kUsageError);
    }
    if (!options.dataFolder.empty() && !isFolder(options.dataFolder)) {
        return Complain(invocation, command,
                        "settings folder \"" + options.dataFolder + "\" does not exist",
                        kUsageError);
    }
    // The level is read once here so that a bad file is reported before any game is started.
    if (!game::LevelData::getInstance()->InitLveleData(options.level)) {
        game::LevelData::destroyInstance();
        return Complain(invocation, command, "\"" + levelFile + "\" is not a JSON object",
                        kContentError);
    }
    SettingsFolder settings(options.dataFolder);
    if (settings.path().empty()) {
        return Complain(invocation, command, "cannot make a temporary settings folder",
                        kContentError);
    }
    // Declared after `settings`, the run is destroyed before it, so the settings folder object
    // outlives the game that was given its path.
    GameRun run(options, settings.path());
    if (!run.map()) {
        return Complain(invocation, command, "the game scene of the level could not be made",
                        kContentError);
    }
    LevelPlay level(run, invocation.out);
    play(level, options);
    level.printEnd();
    // The replay is made from the shots actually played, so it can only be written after `play`. A
    // failure here changes the exit status although the end line is already out.
    if (!record.empty() && !WriteReplay(record, RecordReplay(options, level.shots()))) {
        return Complain(invocation, command, "cannot write \"" + record + "\"", kContentError);
    }
    return kOk;
}

bool PlayTouches(const Invocation& invocation, const Command& command, LevelPlay& level,
                 const RunOptions& options) {
    for (std::size_t i = 0; i < options.touches.size(); ++i) {
        if (!level.settle()) {
            // The status Complain returns is dropped: the caller learns of the early stop from
            // false alone. Touches are numbered from 0 in the message.
            Complain(invocation, command,
                     std::string(level.ended() ? "the level ended" : "time ran out") +
                         " before touch " + std::to_string(i) +
                         "; it and the touches after it were not played",
                     kOk);
            return false;
        }
        level.shoot(options.touches[i]);
    }
    return true;
}

}  // namespace bubblesim
