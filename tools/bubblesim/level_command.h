#pragma once
// What play and bot share around the playing itself: their flags, the checks of the level file
// and the settings folder, the run, and the end line.

#include <functional>
#include <string>
#include <vector>

#include "tools/bubblesim/command.h"
#include "tools/bubblesim/level_play.h"
#include "tools/bubblesim/run_options.h"

namespace bubblesim {

// Takes `flag` ("--record") and its value off the arguments, leaving the rest. False, with
// `error`, when it is repeated or has no value.
bool TakeSingleFlag(const std::vector<std::string>& args, const std::string& flag,
                    std::vector<std::string>& rest, std::string& value, std::string& error);

// Takes "--record FILE" off the arguments, leaving the rest. False, with `error`, when it is
// repeated or has no file.
bool TakeRecordFlag(const std::vector<std::string>& args, std::vector<std::string>& rest,
                    std::string& record, std::string& error);

// With --record FILE, the run's replay (replay_file.h) is written to FILE at the end.
// Exit status 2 for bad flags, a missing level file or settings folder; 1 when the level file
// is not a JSON object or the game scene cannot be made. Otherwise the level runs: `play` gets
// it as it starts, and the end line follows.
int RunLevelCommand(const Invocation& invocation, const Command& command, bool touches,
                    const std::function<void(LevelPlay&, const RunOptions&)>& play);

// Plays each --touch once the board rests. When the level ends or the time runs out first, the
// touches left are named on standard error and false comes back.
bool PlayTouches(const Invocation& invocation, const Command& command, LevelPlay& level,
                 const RunOptions& options);

}  // namespace bubblesim
