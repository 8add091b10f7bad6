/*
 * Turns the command line into one run of the game and its exit status. RunBubbles parses the
 * arguments and checks the folders and a level file first, so a bad argument ends in the usage
 * text before any window opens. The content root and data folder go into shared objects that later
 * steps read. play then sets up the window, audio and Java host and hands over to either the whole
 * application or a single level. Both run the same per-frame callback until the window's loop
 * returns.
 */
#include "desktop/desktop_app.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>

#include "desktop/desktop_options.h"
#include "desktop/level_choice.h"
#include "desktop/level_opening.h"
#include "desktop/save_notice.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window_runner.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/content_root.h"
#include "engine/content/file_access.h"
#include "engine/platform/settings_store.h"
#include "game/app/app_entry.h"
#include "host/java_host.h"

namespace desktop {

namespace {

// stat follows symbolic links, so a link to a folder counts; a missing or unreachable path makes
// stat fail and gives false.
bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int usageError(std::ostream& err, const std::string& message) {
    err << "bubbles: " << message << "\n";
    PrintUsage(err);
    return kUsageError;
}

// What runs between any two frames: the notice that progress cannot be saved, and the window
// closed after `frames` frames when that is above 0.
std::function<void()> everyFrame(engine::SdlWindowRunner& window, int64_t frames,
                                 SaveNotice& notice) {
    // The count lives in the closure, which is why it is mutable, while window and notice are
    // captured by reference and must outlive the run. With frames 3 the first two calls leave done
    // at 1 and 2 and the third quits; with 0 the test stops before counting.
    return [&window, &notice, frames, done = int64_t(0)]() mutable {
        notice.betweenFrames();
        if (frames > 0 && ++done >= frames) window.quit();
    };
}

// The application as a phone runs it: loading, title, map, and the levels from there.
int playApplication(const DesktopOptions& options, engine::SdlWindowRunner& window,
                    SaveNotice& notice, host::JavaHost& java, std::ostream& err) {
    // Comes before AppEntry is built, so draws from this source during the launch already follow
    // the seed.
    engine::Random::shared().seed(
        options.seeded ? options.seed
                       : std::chrono::system_clock::now().time_since_epoch().count());
    game::AppEntry app(game::LaunchOptions{engine::SettingsStore::shared().dataFolder()});
    if (!app.didFinishLaunching()) {
        err << "bubbles: the game cannot start\n";
        return kStartFailed;
    }
    window.run(everyFrame(window, options.frames, notice));
    java.stop();  // no report of the host may arrive once the game has gone
    return kClosed;
}

// `--level N`: that level at once; the game's own screens lead on from its end.
int playLevel(const DesktopOptions& options, engine::SdlWindowRunner& window, int level,
              SaveNotice& notice, host::JavaHost& java, std::ostream& err) {
    LevelOpening opening(engine::SettingsStore::shared().dataFolder(), options.seeded,
                         options.seed);
    if (!opening.open(level)) {
        err << "bubbles: level " << level << " cannot be started\n";
        return kStartFailed;
    }
    window.run(everyFrame(window, options.frames, notice));
    // The opening holds the application and is destroyed on return, so the host has to stop before
    // that.
    java.stop();
    return kClosed;
}

// The window and the game in it, once the arguments are known to be good.
int play(const DesktopOptions& options, std::ostream& err) {
    engine::SdlWindowRunner window;
    if (!window.open("Bubbles")) {
        err << "bubbles: no display to open a window on (scripts/play.sh lets the bot play "
               "headless instead)\n";
        return kNoDisplay;
    }
    engine::SdlAudio audio;
    engine::AudioPlayer::setCurrent(&audio);
    host::JavaHost java;
    bool usesJava = false;
    std::string error;
    if (!host::StartHost(options.host, true, java, usesJava, error)) {
        err << "bubbles: the Java host did not start: " << error << "\n";
        return kStartFailed;
    }
    if (usesJava)
        engine::Log::info("bubbles: the Java host is running (--host none runs without it)");
    SaveNotice notice;
    const int status = options.level > 0
                           ? playLevel(options, window, options.level, notice, java, err)
                           : playApplication(options, window, notice, java, err);
    // audio is a local about to be destroyed, so the shared pointer to it is cleared first.
    engine::AudioPlayer::setCurrent(nullptr);
    return status;
}

}  // namespace

int RunBubbles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DesktopOptions options;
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
    if (options.log) engine::Log::setLevel(*options.log);
    // The folder found replaces the option, so the check and the messages below name the one
    // really used.
    options.contentRoot = engine::FindContentRoot(options.contentRoot, BUBBLE_DEFAULT_CONTENT);
    if (!isFolder(options.contentRoot)) {
        return usageError(err, "content folder \"" + options.contentRoot + "\" does not exist");
    }
    // Has to come before LevelExists, which looks under this root.
    engine::FileAccess::shared().setContentRoot(options.contentRoot);
    if (!options.dataFolder.empty()) {
        if (!isFolder(options.dataFolder)) {
            return usageError(err, "settings folder \"" + options.dataFolder + "\" does not exist");
        }
        engine::SettingsStore::shared().setDataFolder(options.dataFolder);
    }
    // Without --level, max(0, 1) gives 1: level 1's file then serves as the test that the folder
    // holds levels, while play still receives 0.
    const int level = std::max(options.level, 1);
    if (!LevelExists(level)) {
        return usageError(err, "no file \"Level/Level_" + std::to_string(level) +
                                   ".json\" under \"" + options.contentRoot + "\"");
    }
    return play(options, err);
}

}  // namespace desktop
