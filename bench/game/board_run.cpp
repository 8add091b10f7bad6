/*
 * Builds throwaway content folders holding one generated level, and drives the game on them frame
 * by frame for the benchmarks. A BoardRun writes its folder, points the shared content root at it
 * and launches level 1; its frames, taps and checks then go through the one headless runner. The
 * content root is process-wide, so one run has to end before the next begins. The start-up
 * measurement at the end uses the shipped content instead, and the CPU clocks serve the timing
 * templates of the header.
 */
#include "bench/game/board_run.h"

#include <ctime>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "game/app/level_start.h"
#include "game/core/board_state.h"
#include "game/core/bubble.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kColours[] = {"red", "yellow", "green", "blue", "purple"};

}  // namespace

fs::path BoardContent(int rows, const std::vector<std::string>& shotKeys, int balls) {
    fs::path root = fs::temp_directory_path() / ("bubble-bench-" + std::to_string(rows));
    // Leftovers of an earlier run would make create_symlink throw. The folder is named by the row
    // count alone, so a second call with the same `rows` wipes the first one's content.
    fs::remove_all(root);
    fs::create_directories(root / "Level");
    for (const fs::directory_entry& entry : fs::directory_iterator(BUBBLE_CONTENT)) {
        if (entry.path().filename() != "Level") {
            fs::create_symlink(entry.path(), root / entry.path().filename());
        }
    }
    std::string cells;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < 11 - row % 2; ++col) {
            // Touching cells differ in colour: the index moves by 1 along a row and by 1, 2 or 3
            // to the neighbours in the next. Row 0 starts red, yellow, green; row 1 starts green,
            // blue, purple.
            cells += (cells.empty() ? "" : ",") + std::string("{\"key\": \"") +
                     kColours[(row * 2 + col) % 5] + "\", \"x\": " + std::to_string(row) +
                     ", \"y\": " + std::to_string(col) + "}";
        }
    }
    std::string chances;
    for (const std::string& key : shotKeys) {
        // Whole-number shares: three keys get 33 each, four get 25. With no keys the loop is
        // skipped, so nothing divides by zero.
        chances += (chances.empty() ? "" : ", ") + std::string("{\"Key\": \"") + key +
                   "\", \"P\": " + std::to_string(100 / shotKeys.size()) + "}";
    }
    std::ofstream(root / "Level/Level_1.json")
        << "{\"bubble\": [" << cells << "], \"BallNumber\": " << balls << ", "
        << "\"LevelType\": {\"Type\": 1, \"Number\": 9999, \"Key\": \"red\"}, "
        << "\"ObjChance\": [" << chances << "]}";
    fs::create_directories(root / "settings");
    return root;
}

// The launcher loads colours the board has none of, so a shot adds its bubble and takes none
// away: the board stays the size it is named after.
BoardRun::BoardRun(int rows) : root_(BoardContent(rows, {"orange", "cyan", "pink"}, 999)) {
    engine::Log::setQuiet(true);
    engine::FileAccess::shared().setContentRoot(root_.string());
    app_ = std::make_unique<AppEntry>(LaunchOptions{(root_ / "settings").string()});
    game_ = LaunchIntoLevel(*app_, 1);
    runner_.runFrame();
}

BoardRun::~BoardRun() {
    // The application goes first, while its content and settings folder still exist; left to the
    // member destructors, it would outlive both.
    app_.reset();
    engine::FileAccess::shared().setContentRoot("content");
    fs::remove_all(root_);
}

MapLayer& BoardRun::map() const {
    return *game_->mapLayer();
}

void BoardRun::frame() {
    seconds_ += SecondsOf([&] { runner_.runFrame(); });
    ++frames_;
}

void BoardRun::runToRest() {
    // Gives up silently after 7200 frames, two minutes of play at 60 a second, so callers check
    // the board themselves.
    for (int i = 0; i < 60 * 120 && !BoardAtRest(map()); ++i) runner_.runFrame();
}

bool BoardRun::fire() {
    runToRest();
    if (!LauncherLoaded(map())) return false;
    // Steep enough for the launcher, flat enough to meet a side wall before the rows; every
    // other shot to the other side, so the board grows evenly.
    const float side = (shots_++ % 2 == 0) ? -1.0f : 1.0f;
    const engine::Vec2 aim = map().getReadyPos(ReadySlot::Firing) + engine::Vec2(side * 250, 300);
    // Noted before the tap, while the launcher still holds this bubble.
    fired_ = map().getShootingBubble();
    runner_.tap(map().convertToWorldSpace(aim));
    runner_.runFrame();
    return shotInFlight();
}

bool BoardRun::shotInFlight() const {
    // The fired bubble flies on the map layer; it is looked at only once found there, so one
    // already gone is never touched.
    for (const engine::Node* child : map().children()) {
        if (child != fired_) continue;
        const auto* shot = dynamic_cast<const Bubble*>(child);
        // Being on the layer is not enough: a bubble that has stopped moving no longer counts as
        // in flight.
        return shot && shot->getIsShootBubble() && shot->getIsMoving();
    }
    return false;
}

namespace {

double clockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

double ProcessCpuSeconds() {
    return clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

double ThreadCpuSeconds() {
    // Counts the calling thread alone, where the process clock adds up all threads.
    return clockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

Elapsed StartToFirstFrame(const fs::path& settings) {
    engine::Log::setQuiet(true);
    engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    engine::HeadlessRunner runner;
    Elapsed elapsed;
    {
        AppEntry app(LaunchOptions{settings.string()});
        // Constructing and destroying the application stay outside the measured time; the inner
        // block ends its life before the content root changes and before the runner goes.
        elapsed = ElapsedOf([&] {
            app.startUp();
            RegisterAnimations();
            StartLevel(1);
            runner.runFrame();
        });
    }
    engine::FileAccess::shared().setContentRoot("content");
    return elapsed;
}

}  // namespace game
