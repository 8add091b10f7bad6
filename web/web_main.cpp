// The game in a web page: the application as a phone runs it (loading, title, map, levels) on
// the page's canvas, with the browser's audio, the progress in the browser's storage and the
// page's host object (host.js) as the phone's host. With the argument --sim the page starts no
// game and runs bubblesim commands instead (web_sim.cpp), as its tests do.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/backend/web/web_audio.h"
#include "engine/backend/web/web_runner.h"
#include "engine/backend/web/web_script_host.h"
#include "engine/base/random.h"
#include "engine/content/file_access.h"
#include "game/app/app_entry.h"

namespace {
// Where the page's files put the content (web/CMakeLists.txt).
constexpr const char* kContentFolder = "/content";

// The page's objects live as long as the page: made once, never destroyed.
struct WebGame {
    engine::WebRunner runner;
    engine::WebAudio audio;
    engine::WebScriptHost host;
    game::AppEntry app{game::LaunchOptions{engine::WebRunner::kSavedFolder}};
};
}  // namespace

int main(int argc, char** argv) {
    engine::FileAccess::shared().setContentRoot(kContentFolder);
    if (argc > 1 && std::string(argv[1]) == "--sim") return 0;
    engine::Random::shared().seed(std::chrono::system_clock::now().time_since_epoch().count());
    WebGame* page = new WebGame;
    // Before the launch, which already lays out the screen, plays music and asks the host.
    page->runner.open();
    engine::AudioPlayer::setCurrent(&page->audio);
    engine::ScriptHost::setCurrent(&page->host);
    if (!page->app.didFinishLaunching()) {
        std::fprintf(stderr, "web: the game cannot start\n");
        return 1;
    }
    page->runner.run();
    return 0;
}
