// bubblesim layout FILE -o OUT.png [--frame WxH] [--play NAME]... [--hide NAME]...
//                  [--background PICTURE] [--shade A] [--centre]: loads a layout file through
// the game's layout reader, hides what a screen would hide, plays the named layout animations to
// their ends, draws it to a PNG through the SDL renderer, off-screen, and prints where every
// named widget ended up.
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "engine/base/command_line.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/picture_node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_widget.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget_container.h"
#include "game/app/design_resolution.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/json_output.h"
#include "tools/bubblesim/run_options.h"
#ifdef BUBBLE_HAVE_SDL
#include "engine/backend/sdl/sdl_offscreen.h"
#endif

namespace bubblesim {
namespace {

#ifdef BUBBLE_HAVE_SDL

// Size in design points that the layout is placed in. It is separate from framePixels, the size of
// the PNG, and ChooseResolutionPolicy settles how one fits the other.
constexpr engine::Size kDesignSize{720, 1280};
// A layout animation lasts at most ten minutes of frames; one more frame lets its end run.
constexpr int kMaxAnimationFrames = 36000 + 1;

// The parsed command line. An empty file or output means it was not given, which parseFlags turns
// into an error; an empty background simply draws none.
struct LayoutFlags {
    std::string file;
    std::string output;
    // In pixels, not design points: it sets both the runner's frame and the size of the PNG.
    engine::Size framePixels{720, 1280};
    std::vector<std::string> animations;  // played in this order, each to its end
    std::vector<std::string> hidden;      // widgets a screen hides before it shows the layout
    std::string background;
    int shade = 0;  // opacity of a black layer between the background and the layout
    bool centre = false;
};

// Stores one flag's value. A bad value may still be stored, which does no harm because parseFlags
// stops at the first non-empty `error`. `error` must be empty on entry, since the result is read
// from it. A flag that no branch matches passes silently, so a name added to `known` in parseFlags
// needs a branch here too.
bool readFlag(const std::string& flag, const std::string& value, LayoutFlags& flags,
              std::string& error) {
    if (flag == "-o") {
        if (value.empty()) error = "-o wants a file";
        flags.output = value;
    } else if (flag == "--frame") {
        int width = 0, height = 0;
        if (!engine::ParseSize(value, RunOptions::kMaxFramePixels, width, height)) {
            error = "--frame wants WxH in pixels, each from 1 to " +
                    std::to_string(RunOptions::kMaxFramePixels);
        }
        flags.framePixels = engine::Size(float(width), float(height));
    } else if (flag == "--play") {
        if (value.empty()) error = "--play wants an animation name";
        flags.animations.push_back(value);
    } else if (flag == "--hide") {
        if (value.empty()) error = "--hide wants a widget name";
        flags.hidden.push_back(value);
    } else if (flag == "--background") {
        if (value.empty()) error = "--background wants a picture";
        flags.background = value;
    } else if (flag == "--shade") {
        // Parsed wide and checked before it is narrowed: buildScene casts the shade to uint8_t, so
        // a value past 255 would wrap there, 256 becoming 0.
        int64_t opacity = -1;
        if (!engine::ParseInteger(value, opacity) || opacity < 0 || opacity > 255) {
            error = "--shade wants an opacity from 0 to 255";
        }
        flags.shade = int(opacity);
    }
    return error.empty();
}

// False, with `error`, for an unknown or repeated flag, a bad value, no FILE or no -o.
bool parseFlags(const std::vector<std::string>& args, LayoutFlags& flags, std::string& error) {
    const std::set<std::string> known = {"-o",     "--frame",      "--play",
                                         "--hide", "--background", "--shade"};
    // Holds just the flags that may appear once; --play and --hide stay out of it because each use
    // adds to a list.
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Handled before TakeFlag because it has no value; going through there, it would need to
        // be in `known`, whose flags carry one.
        if (args[i] == "--centre") {
            if (flags.centre) error = "--centre is given twice";
            flags.centre = true;
        } else if (args[i].rfind('-', 0) != 0) {
            if (!flags.file.empty()) error = "one layout file at a time";
            flags.file = args[i];
        } else {
            std::string flag, value;
            if (!engine::TakeFlag(args, i, known, flag, value, error)) return false;
            const bool repeatable = flag == "--play" || flag == "--hide";
            if (!repeatable && !given.insert(flag).second) error = flag + " is given twice";
            // The result can be ignored because `error` carries the failure to the check after the
            // branches.
            if (error.empty()) readFlag(flag, value, flags, error);
        }
        if (!error.empty()) return false;
    }
    // Checked after the loop, since FILE and -o may come in either order. When both are missing,
    // the missing FILE is the one reported.
    if (flags.file.empty()) error = "a layout FILE is required";
    if (error.empty() && flags.output.empty()) error = "-o FILE.png is required";
    return error.empty();
}

// A bare name such as "out.png" has an empty parent path and means the current folder, so it
// passes; "shots/out.png" needs "shots" to be there. The error_code overload makes a failed lookup
// count as false instead of throwing.
bool folderOfFileExists(const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ignored;
    return folder.empty() || std::filesystem::is_directory(folder, ignored);
}

// The first cast that succeeds names the widget, so a class that derives from another one in this
// list has to be tested before it. Whatever matches none of them is reported as "panel".
const char* kindName(const engine::Widget* widget) {
    if (dynamic_cast<const engine::Button*>(widget)) return "button";
    if (dynamic_cast<const engine::CheckBox*>(widget)) return "checkBox";
    if (dynamic_cast<const engine::Slider*>(widget)) return "slider";
    if (dynamic_cast<const engine::ProgressBar*>(widget)) return "progressBar";
    if (dynamic_cast<const engine::DigitLabelWidget*>(widget)) return "digitLabel";
    if (dynamic_cast<const engine::TextLabelWidget*>(widget)) return "textLabel";
    if (dynamic_cast<const engine::PictureWidget*>(widget)) return "picture";
    return "panel";
}

// Visibility is a flag on each node, so a widget can be visible itself and still not be seen under
// a hidden parent. Walking to the top means that hiding a panel with --hide also reports its
// children as not shown.
bool shown(const engine::Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The named widgets depth first, each with the box its content covers on the screen.
void writeWidgets(JsonWriter& json, const engine::Node* node) {
    for (const engine::Node* child : node->children()) {
        const auto* widget = dynamic_cast<const engine::Widget*>(child);
        if (widget && !widget->name().empty()) {
            const engine::Size size = widget->contentSize();
            // Starts as an inside-out box, so the first corner replaces all four bounds. All four
            // corners are needed because a widget or its parents may be rotated or flipped: a 100
            // x 50 widget turned by 90 degrees covers a box 50 wide and 100 high.
            float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
            for (engine::Vec2 corner :
                 {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                  engine::Vec2(size.width, size.height)}) {
                engine::Vec2 at = widget->convertToWorldSpace(corner);
                left = std::fmin(left, at.x);
                right = std::fmax(right, at.x);
                bottom = std::fmin(bottom, at.y);
                top = std::fmax(top, at.y);
            }
            json.StartObject();
            json.field("name", widget->name());
            json.field("kind", std::string(kindName(widget)));
            json.Key("box");  // left, bottom, width, height in design points
            json.StartArray();
            for (float value : {left, bottom, right - left, top - bottom}) {
                // Rounded to a tenth of a point: 12.3456 is printed as 12.3.
                json.Double(std::round(value * 10) / 10);
            }
            json.EndArray();
            json.field("shown", shown(widget));
            json.EndObject();
        }
        // Outside the `if`, so that named widgets below an unnamed widget or a plain node are
        // still found. The walk begins with the children, so the node first passed in is not
        // listed itself.
        writeWidgets(json, child);
    }
}

// The screen as a screen builds it: the background filling the visible area, the shade, the
// layout at the origin or centred.
engine::Scene* buildScene(const LayoutFlags& flags, engine::WidgetContainer* layout) {
    const engine::Size visible = engine::Director::shared().visibleSize();
    engine::Scene* scene = engine::Scene::create();
    if (!flags.background.empty()) {
        engine::PictureNode* background = engine::PictureNode::create(flags.background);
        const engine::Size size = background->contentSize();
        // A picture without an area would divide by zero. Each axis has its own scale, so the
        // picture fills the visible area even when that changes its proportions.
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(visible.width / size.width);
            background->setScaleY(visible.height / size.height);
        }
        background->setPosition(visible.width / 2, visible.height / 2);
        scene->addChild(background);
    }
    if (flags.shade > 0) {
        scene->addChild(engine::ColorLayer::create({0, 0, 0, uint8_t(flags.shade)}, visible));
    }
    engine::Widget* root = layout->rootWidget();
    // Centres by the root widget's size; without a root the layout stays at the origin. With 720 x
    // 1280 visible and a 600 x 400 root it lands at (60, 440). A root larger than the visible area
    // gets a negative offset and hangs over equally on both sides.
    if (flags.centre && root) {
        const engine::Size size = root->contentSize();
        layout->setPosition((visible.width - size.width) / 2, (visible.height - size.height) / 2);
    }
    scene->addChild(layout);
    return scene;
}

// Each animation to its end, one after another; false with `error` when one is missing.
bool playAnimations(const LayoutFlags& flags, engine::WidgetContainer* layout,
                    engine::HeadlessRunner& runner, std::string& error) {
    for (const std::string& name : flags.animations) {
        bool ended = false;
        // Starting the animation only registers the callback; the frames run below move it on
        // until the callback sets `ended`. The next animation therefore starts from the state this
        // one left behind.
        if (!layout->playAnimation(name, [&ended] { ended = true; })) {
            error = "\"" + flags.file + "\" has no animation \"" + name + "\"";
            return false;
        }
        for (int frame = 0; !ended && frame < kMaxAnimationFrames; ++frame) runner.runFrame();
    }
    return true;
}

// Once the runner exists, failures are kept in `status` rather than returned, so every path
// reaches the clean-up at the end. A new early return would leave the director and the caches set
// up for this layout.
int drawLayout(const Invocation& invocation, const LayoutFlags& flags) {
    const Command& self = LayoutCommand();
    engine::HeadlessRunner runner(flags.framePixels);
    engine::Director& director = engine::Director::shared();
    // Comes before the layout is loaded and the scene is built, because buildScene places things
    // by the visible size that follows from it.
    director.setDesignResolution(kDesignSize,
                                 ChooseResolutionPolicy(flags.framePixels, kDesignSize));
    engine::WidgetContainer* layout = engine::LayoutReader::shared().load(flags.file);
    int status = kOk;
    std::string error;
    if (!layout) {
        status = Complain(invocation, self, "cannot read the layout \"" + flags.file + "\"",
                          kContentError);
    } else {
        for (const std::string& name : flags.hidden) {
            engine::Widget* widget = layout->findWidget(name);
            if (widget) {
                widget->setVisible(false);
            } else if (error.empty()) {
                error = "\"" + flags.file + "\" has no widget \"" + name + "\"";
            }
        }
        director.runScene(buildScene(flags, layout));
        runner.runFrame();  // the scene enters the stage
        // An unknown --hide name skips the animations through the short circuit. Either mistake is
        // a wrong argument, hence kUsageError, while an unreadable layout is kContentError.
        if (!error.empty() || !playAnimations(flags, layout, runner, error)) {
            status = Complain(invocation, self, error, kUsageError);
        }
    }
    if (status == kOk) {
        // Created only now, as the frames run so far need no renderer; a failed run never sets up
        // SDL drawing.
        std::unique_ptr<engine::SdlOffscreen> offscreen = engine::SdlOffscreen::create(
            int(flags.framePixels.width), int(flags.framePixels.height));
        if (offscreen) {
            director.setRenderer(&offscreen->renderer());
            director.render();
            // The director must let go of the renderer here, because `offscreen` owns it and is
            // destroyed at the end of this block.
            director.setRenderer(nullptr);
        }
        if (!offscreen || !offscreen->renderer().saveFrame(flags.output)) {
            status =
                Complain(invocation, self, "cannot write \"" + flags.output + "\"", kContentError);
        } else {
            // Printed only after the PNG is saved, so a description on the output means the
            // picture was written. It also has to come before director.end(), while the layout is
            // still on the stage.
            PrintJson(invocation.out, [&](JsonWriter& json) {
                // Keeps each box on one line, where the pretty format would give every number its
                // own.
                json.SetFormatOptions(rapidjson::kFormatSingleLineArray);
                json.StartObject();
                json.field("layout", flags.file);
                json.Key("visible");
                json.StartArray();
                json.Double(director.visibleSize().width);
                json.Double(director.visibleSize().height);
                json.EndArray();
                json.Key("widgets");
                json.StartArray();
                writeWidgets(json, layout);
                json.EndArray();
                json.EndObject();
            });
        }
    }
    // Leave the process as it was found, for whatever runs next in it.
    director.end();
    engine::LayoutReader::shared().purgeCache();
    engine::PictureCache::shared().removeAll();
    // With frame and design size equal, one design point is one pixel again, whatever --frame
    // asked for.
    director.setFrameSize(kDesignSize);
    director.setDesignResolution(kDesignSize, engine::ResolutionPolicy::FixedWidth);
    return status;
}

int run(const Invocation& invocation) {
    const Command& self = LayoutCommand();
    LayoutFlags flags;
    std::string error;
    if (!parseFlags(invocation.args, flags, error)) {
        return Complain(invocation, self, error, kUsageError);
    }
    // Checked before anything is loaded, so a mistyped folder fails at once and not after the
    // animations have played.
    if (!folderOfFileExists(flags.output)) {
        return Complain(invocation, self, "the folder of \"" + flags.output + "\" does not exist",
                        kUsageError);
    }
    return drawLayout(invocation, flags);
}

#else

// Same signature as the drawing version, so LayoutCommand is defined in both builds and the
// command explains what it lacks.
int run(const Invocation& invocation) {
    return Complain(invocation, LayoutCommand(),
                    "this bubblesim was built without SDL2, which drawing layouts needs; install "
                    "libsdl2-dev, libsdl2-image-dev, libsdl2-ttf-dev and libsdl2-mixer-dev and "
                    "build again",
                    kUsageError);
}

#endif

}  // namespace

// Built on the first call and kept, so callers may hold the reference. `run` and this function
// refer to each other, which works because the table entry is only reached through the call.
const Command& LayoutCommand() {
    static const Command command{"layout",
                                 "FILE -o FILE.png [--frame WxH] [--play NAME]... "
                                 "[--hide NAME]... [--background PICTURE] [--shade A] [--centre]",
                                 "draws a layout file, its animations played, to a PNG", run};
    return command;
}

}  // namespace bubblesim
