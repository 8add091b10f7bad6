#include "desktop/desktop_app.h"

#include <sys/stat.h>

#include <algorithm>
#include <ostream>

#include "desktop/desktop_options.h"
#include "desktop/level_choice.h"
#include "desktop/level_cycle.h"
#include "desktop/save_notice.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window_runner.h"
#include "engine/content/file_access.h"
#include "engine/platform/settings_store.h"

namespace desktop {

namespace {

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int usageError(std::ostream& err, const std::string& message) {
    err << "bubbles: " << message << "\n";
    PrintUsage(err);
    return kUsageError;
}

// The window and the levels in it, once the arguments are known to be good.
int play(const DesktopOptions& options, int level, std::ostream& err) {
    engine::SdlWindowRunner window;
    if (!window.open("Bubbles")) {
        err << "bubbles: no display to open a window on (scripts/play.sh lets the bot play "
               "headless instead)\n";
        return kNoDisplay;
    }
    engine::SdlAudio audio;
    engine::AudioPlayer::setCurrent(&audio);
    LevelCycle levels(engine::SettingsStore::shared().dataFolder(), options.seeded, options.seed);
    if (!levels.start(level)) {
        err << "bubbles: level " << level << " cannot be started\n";
        return kStartFailed;
    }
    int status = kClosed;
    int64_t frames = 0;
    SaveNotice notice;
    window.run([&] {
        notice.betweenFrames();
        if (!levels.betweenFrames()) {
            err << "bubbles: level " << levels.level() << " cannot be started\n";
            status = kStartFailed;
            window.quit();
        }
        if (options.frames > 0 && ++frames >= options.frames) window.quit();
    });
    return status;
}

}  // namespace

int RunBubbles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DesktopOptions options;
    options.contentRoot = BUBBLE_DEFAULT_CONTENT;
    std::string error;
    switch (ParseDesktopOptions(args, options, error)) {
        case ParseResult::Help:
            PrintUsage(out);
            return kClosed;
        case ParseResult::Error:
            return usageError(err, error);
        case ParseResult::Run:
            break;
    }
    if (!isFolder(options.contentRoot)) {
        return usageError(err, "content folder \"" + options.contentRoot + "\" does not exist");
    }
    engine::FileAccess::shared().setContentRoot(options.contentRoot);
    if (!options.dataFolder.empty()) {
        if (!isFolder(options.dataFolder)) {
            return usageError(err, "settings folder \"" + options.dataFolder + "\" does not exist");
        }
        engine::SettingsStore::shared().setDataFolder(options.dataFolder);
    }
    const int level = options.level > 0 ? options.level : OpeningLevel(SavedUnlockLevel());
    if (!LevelExists(level)) {  // level 0: not even a level 1
        return usageError(err, "no file \"Level/Level_" + std::to_string(std::max(level, 1)) +
                                   ".json\" under \"" + options.contentRoot + "\"");
    }
    return play(options, level, err);
}

}  // namespace desktop
