// One frame of a level whose grid uses all 200 rows, started as the game starts a level: the
// world's step, nodes following bodies, the scrolling's lowest-bubble search and range test,
// the rules, the launcher and the HUD.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "game/app/app_entry.h"
#include "game/app/level_start.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A content tree with one bubble kind and one level filling every cell.
fs::path fullLevelContent() {
    fs::path root = fs::temp_directory_path() / "bubble-bench-full-level";
    write(root / "CSV/Bubble.csv",
          "key,color,arm,t3,t4,t5,t6,t7,body,armfile,armfiles,kind,unused,score\n"
          "red,0,red,,,,,,0,Arm/red.json,0,0,,s\n");
    write(root / "Arm/red.json",
          R"({"armatures": [{"name": "red", "bones": [{"name": "b", "size": [65, 65]}],
              "movements": [{"name": "red_Static", "duration": 0, "loop": true},
                            {"name": "red_Round", "duration": 0, "loop": true},
                            {"name": "red_Add", "duration": 12}]}]})");
    std::string cells;
    for (int row = 0; row < 200; ++row) {
        for (int col = 0; col < 11 - row % 2; ++col) {
            cells += (cells.empty() ? "" : ",") + std::string("{\"key\": \"red\", \"x\": ") +
                     std::to_string(row) + ", \"y\": " + std::to_string(col) + "}";
        }
    }
    write(root / "Level/Level_1.json",
          "{\"bubble\": [" + cells + "], \"ObjChance\": [{\"Key\": \"red\", \"P\": 1}]}");
    return root;
}

void BM_FullLevelFrame(benchmark::State& state) {
    engine::Log::setQuiet(true);
    const fs::path root = fullLevelContent();
    engine::FileAccess::shared().setContentRoot(root.string());
    engine::HeadlessRunner runner;
    {
        AppEntry app(LaunchOptions{(root / "settings").string()});
        app.startUp();
        RegisterAnimations();
        GameshooterScene* game = StartLevel(1);
        // Past the opening scroll, with the launcher loaded.
        for (int i = 0; i < 5000 && !game->mapLayer()->getMapReady(); ++i) runner.runFrame();
        for (auto _ : state) runner.runFrame();
        state.counters["bubbles"] =
            static_cast<double>(game->mapLayer()->grid().bubbleList().size());
    }
    fs::remove_all(root);
}
BENCHMARK(BM_FullLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
