// scripts/check-layers.py: every include that crosses the layers the wrong way fails the check,
// named by file and line; the includes the layers allow pass; and this checkout passes.
#include <gtest/gtest.h>
#include <string>

#include "support/temp_content.h"
#include "tests/scripts/python_check.h"

namespace {

using testing_support::CheckRun;

CheckRun runCheck(const std::string& root) {
    return testing_support::RunPythonCheck(BUBBLE_LAYER_CHECK, root);
}

// One source file to create, by its path inside a temporary tree, the include to put in it, and
// whether the layers permit that pair.
struct Planted {
    const char* file;
    const char* include;
    bool allowed;
};

TEST(LayerCheck, FailsOnEveryWrongIncludeAndOnlyOnThose) {
    const Planted cases[] = {
        // The game's folders, bottom to top.
        {"game/core/bubble.cpp", "game/data/level_data.h", true},
        {"game/hud/gameshooter_layer.cpp", "game/core/map_layer.h", true},
        {"game/app/app_entry.cpp", "game/hud/gameshooter_layer.h", true},
        {"game/data/level_data.cpp", "game/state/user_data.h", false},
        {"game/core/map_layer.cpp", "game/hud/gameshooter_layer.h", false},
        {"game/hud/gameshooter_layer.cpp", "game/app/app_entry.h", false},
        {"game/hud/gameshooter_layer.cpp", "game/shop/shop_game.h", false},
        {"game/state/user_data.cpp", "game/platform/op_jni.h", false},
        {"game/core/map_layer.cpp", "tools/bubblesim/game_run.h", false},
        // The engine knows nothing of ours, and its folders go one way.
        {"engine/scene/node.cpp", "game/core/bubble.h", false},
        {"engine/scene/node.cpp", "engine/director/director.h", false},
        {"engine/scene/node.cpp", "engine/actions/action.h", false},
        {"engine/actions/move_to.cpp", "engine/scene/node.h", true},
        {"engine/director/director.cpp", "engine/scene/scene.h", true},
        {"engine/backend/sdl/window.cpp", "engine/director/director.h", true},
        {"sdk/umeng/mob_click_cpp.cpp", "engine/base/log.h", true},
        {"sdk/umeng/mob_click_cpp.cpp", "game/state/user_data.h", false},
        // Programs, tests and benchmarks.
        {"desktop/level_cycle.cpp", "game/app/app_entry.h", true},
        {"desktop/level_cycle.cpp", "tools/bubblesim/game_run.h", false},
        {"tests/tools/bubblesim/play_test.cpp", "tools/bubblesim/game_run.h", true},
        {"tests/desktop/level_cycle_test.cpp", "desktop/level_cycle.h", true},
        {"tests/game/core/bubble_test.cpp", "desktop/level_cycle.h", false},
        {"bench/game/grid_bench.cpp", "tests/support/headless_scene.h", false},
        {"tools/bubblesim/main.cpp", "bench/game/grid_bench.cpp", false},
        {"web/page_hooks.cpp", "tools/bubblesim/dispatcher.h", true},
        {"web/page_hooks.cpp", "bench/game/board_run.h", true},
        {"tools/bubblesim/main.cpp", "web/page_hooks.h", false},
        {"game/core/grid.cpp", "../data/level_data.h", false},
        {"fuzz/level_fuzzer.cpp", "tools/bubblesim/game_run.h", true},
        {"game/core/map_layer.cpp", "fuzz/fuzz_support.h", false},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        testing_support::TempFolder tree;
        tree.write(c.file, "#pragma once\n// one line before\n#include \"" +
                               std::string(c.include) + "\"\n#include <vector>\n");
        const CheckRun run = runCheck(tree.path());
        EXPECT_EQ(run.status, c.allowed ? 0 : 1) << run.out;
        if (!c.allowed) {
            EXPECT_EQ(run.out.find(std::string(c.file) + ":3: includes " + c.include), 0u)
                << run.out;
        }
    }
}

// A class declared ahead in a lower game folder than the one that defines it is a use of the
// upper folder that no include shows.
TEST(LayerCheck, FailsOnAForwardDeclarationOfAnUpperFoldersClass) {
    struct Declared {
        const char* file;
        bool allowed;
    };
    const Declared cases[] = {
        {"game/data/bubble_down.h", false},  // below game/core, which defines it
        {"game/core/map_layer.cpp", true},   // where it is defined
        {"game/hud/hud_goals.h", true},      // above
        {"tools/bubblesim/state_hash.h", true},
    };
    for (const Declared& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::TempFolder tree;
        tree.write("game/core/map_layer.h",
                   "#pragma once\nnamespace game {\nclass MapLayer : public Layer {\n};\n}\n");
        tree.write(c.file, "#pragma once\nnamespace game {\nclass MapLayer;\n}\n");
        const CheckRun run = runCheck(tree.path());
        EXPECT_EQ(run.status, c.allowed ? 0 : 1) << run.out;
        if (!c.allowed) {
            EXPECT_EQ(run.out.find(std::string(c.file) + ":3: declares MapLayer"), 0u) << run.out;
        }
    }
}

// Applies the same check to the real sources, so a wrong include added anywhere the script looks
// fails here, with the script's findings printed.
TEST(LayerCheck, ThisCheckoutFollowsTheLayers) {
    const CheckRun run = runCheck(BUBBLE_SOURCE_ROOT);
    EXPECT_EQ(run.status, 0) << run.out;
}

}  // namespace
