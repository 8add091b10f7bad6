// What the page's tests and its frame benchmark call (web/test/): the screen and widgets of the
// running application, for taps on the page where a player would tap; and, in a page opened
// with --sim (no game of its own), bubblesim's commands run inside the page and frames of a
// tall board timed, the canvas showing what they draw when drawing is on.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "bench/game/board_run.h"
#include "engine/backend/web/web_library.h"
#include "engine/backend/web/web_renderer.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/node.h"
#include "game/core/board_state.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"
#include "tools/bubblesim/app_level_choice.h"
#include "tools/bubblesim/app_screens.h"
#include "tools/bubblesim/bot_aim.h"
#include "tools/bubblesim/dispatcher.h"

namespace {
std::string answer;  // the last text handed to the page, alive until the next

engine::WebRenderer& canvas() {
    static engine::WebRenderer* renderer = new engine::WebRenderer;
    return *renderer;
}

const char* hand(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

// "[x, y]": the canvas pixel of a point in world points.
const char* pixelText(engine::Vec2 point) {
    const engine::Director& director = engine::Director::shared();
    const float scale = director.contentScale();
    return hand("[" + std::to_string(point.x * scale) + "," +
                std::to_string(director.frameSize().height - point.y * scale) + "]");
}

game::MapLayer* runningLevel() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    auto* level =
        scene ? dynamic_cast<game::GameshooterScene*>(scene->childByTag(game::kTagGameScene))
              : nullptr;
    return level ? level->mapLayer() : nullptr;
}
}  // namespace

extern "C" {

// Frames drawn on the page's canvas (1) or nowhere (0), as headless runs draw.
EMSCRIPTEN_KEEPALIVE void bubble_sim_draw(int on) {
    engine::Director::shared().setRenderer(on ? &canvas() : nullptr);
}

// `bubblesim ARGS...`, the arguments a JSON array of texts: {"status": N, "out": "...",
// "err": "..."}. Status 2 for arguments that are not such an array, and in a page whose own
// game runs (bubblesim starts the game's application itself, and only one may live).
EMSCRIPTEN_KEEPALIVE const char* bubble_sim(const char* arguments) {
    rapidjson::Document given;
    given.Parse(arguments ? arguments : "");
    std::vector<std::string> args;
    bool good = given.IsArray();
    if (good) {
        for (const rapidjson::Value& arg : given.GetArray()) {
            if (!arg.IsString()) good = false;
            if (good) args.emplace_back(arg.GetString(), arg.GetStringLength());
        }
    }
    std::ostringstream out, err;
    const bool free = !engine::Application::current();
    const int status = good && free ? bubblesim::RunBubblesim(args, out, err) : 2;
    if (!good) err << "web: the arguments are not a JSON array of texts\n";
    if (!free) err << "web: bubblesim runs only in a page opened with ?sim\n";
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    json.StartObject();
    json.Key("status");
    json.Int(status);
    json.Key("out");
    json.String(out.str().c_str(), rapidjson::SizeType(out.str().size()));
    json.Key("err");
    json.String(err.str().c_str(), rapidjson::SizeType(err.str().size()));
    json.EndObject();
    return hand(text.GetString());
}

// The running application's top-most screen (bubblesim's names: title, map, level, ...).
EMSCRIPTEN_KEEPALIVE const char* bubble_screen() {
    return hand(bubblesim::TopScreen());
}

// "[x, y]": the canvas pixel at the centre of the widget `name` that a tap would hit; "null"
// when there is none a finger could tap (hidden, under another screen, partly off the screen).
EMSCRIPTEN_KEEPALIVE const char* bubble_widget(const char* name) {
    std::string why;
    const engine::Node* widget = bubblesim::FindTappable(name ? name : "", why);
    return widget ? pixelText(bubblesim::CentreOf(*widget)) : hand("null");
}

// "[x, y]": the canvas pixel of level `level`'s button on the level map, when its row is in
// view and open; "null" otherwise.
EMSCRIPTEN_KEEPALIVE const char* bubble_level_button(int level) {
    const engine::Node* button = bubblesim::LevelButtonInView(level);
    return button ? pixelText(bubblesim::CentreOf(*button)) : hand("null");
}

// "[x, y]": the canvas pixel where the bot would tap in the running level, once its board is at
// rest with a bubble loaded; "null" otherwise (no level, a shot on its way).
EMSCRIPTEN_KEEPALIVE const char* bubble_bot_tap() {
    game::MapLayer* map = runningLevel();
    if (!map || !game::BoardAtRest(*map) || !game::LauncherLoaded(*map)) return hand("null");
    return pixelText(map->convertToWorldSpace(bubblesim::ChooseBotAim(*map).touch));
}

// Whether the running application is in the background (1), in front (0), or there is none (-1).
EMSCRIPTEN_KEEPALIVE int bubble_in_background() {
    const engine::Application* app = engine::Application::current();
    return app ? (app->inBackground() ? 1 : 0) : -1;
}

// An entry of the settings store as the game reads it (the game keeps its progress as encoded
// texts); empty when it has none.
EMSCRIPTEN_KEEPALIVE const char* bubble_setting(const char* key) {
    return hand(engine::SettingsStore::shared().getString(key ? key : ""));
}

// The saved folder copied to the browser's storage now (Module.onStorageSaved is told).
EMSCRIPTEN_KEEPALIVE void bubble_save_now() {
    bubble_storage_save();
}

// Seconds per frame of a board of `rows` full rows at rest (shot 0) or with a shot always in
// flight (shot 1), over `frames` frames after the opening scroll; as bench/'s BM_BoardFrame.
// -1 in a page whose own game runs, or for rows outside 1 to 200.
EMSCRIPTEN_KEEPALIVE double bubble_board_frame(int rows, int shot, int frames) {
    if (engine::Application::current() || rows < 1 || rows > 200) return -1;  // as bubble_sim
    game::BoardRun board(rows);
    board.runToRest();
    for (int i = 0; i < frames; ++i) {
        if (shot && !board.shotInFlight()) board.fire();
        board.frame();
    }
    return board.secondsPerFrame();
}
}
