/*
 * Turns layout JSON into a LayoutDocument, checking types, ranges and total sizes on the way.
 * parseLayout parses the text, then one Parser walks the widget tree and after it the animations;
 * that order matters because tracks may only name widgets already collected from the tree. Parser
 * makes a Fields reader for each JSON object, and they all write to the same error string. An
 * empty string means no problem yet, so the first failure silences the later reads and the callers
 * return false up to parseLayout, which gives null.
 */
#include "engine/ui/layout_parser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>

namespace engine {

namespace {

using Value = rapidjson::Value;

// What a widget of this kind starts with before its own fields are read. A file that leaves out
// "anchor" or "touchEnabled" gets these values: a button is centred on its position and touchable,
// a panel hangs from its corner (0, 0) and is not.
struct KindInfo {
    const char* name;
    WidgetKind kind;
    bool touchEnabled;
    Vec2 anchor;
};

const KindInfo kKinds[] = {
    {"panel", WidgetKind::Panel, false, {0, 0}},
    {"button", WidgetKind::Button, true, {0.5f, 0.5f}},
    {"picture", WidgetKind::Picture, false, {0.5f, 0.5f}},
    {"checkBox", WidgetKind::CheckBox, true, {0.5f, 0.5f}},
    {"slider", WidgetKind::Slider, true, {0.5f, 0.5f}},
    {"progressBar", WidgetKind::ProgressBar, false, {0.5f, 0.5f}},
    {"digitLabel", WidgetKind::DigitLabel, false, {0.5f, 0.5f}},
    {"textLabel", WidgetKind::TextLabel, false, {0.5f, 0.5f}},
};

const KindInfo* kindNamed(const std::string& name) {
    for (const KindInfo& info : kKinds) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

constexpr float kMaxFontSize = 1000;
constexpr int kMaxGlyph = 4096;

// "%g" drops trailing zeros, so a limit reads as "1000" in a message and not as "1000.000000".
std::string show(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Reads the fields of one JSON object. Absent fields keep the value given; a field of the wrong
// type or out of range records the first problem in `error`, after which every read does
// nothing, so a run of reads is checked once with ok().
class Fields {
public:
    Fields(const Value& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {}

    // The error string is shared, so this also turns false when another Fields of the same parse
    // has failed.
    bool ok() const { return error_.empty(); }

    void fail(const std::string& problem) {
        if (ok()) error_ = where_ + ": " + problem;
    }

    // The field, or null when absent (a problem when required) or after a problem.
    const Value* find(const char* key, bool required = false) {
        if (!ok()) return nullptr;
        // A field written as null counts as present and then fails the caller's type check; only
        // leaving it out keeps the default.
        auto it = object_.FindMember(key);
        if (it != object_.MemberEnd()) return &it->value;
        if (required) fail(quoted(key) + " is missing");
        return nullptr;
    }

    void text(const char* key, std::string& out, bool required = false) {
        const Value* v = find(key, required);
        if (!v) return;
        if (!v->IsString()) return fail(quoted(key) + " must be a string");
        // Copies the characters, as the JSON value is gone once parseLayout returns.
        out.assign(v->GetString(), v->GetStringLength());
    }

    void integer(const char* key, int& out, int min, int max, bool required = false) {
        const Value* v = find(key, required);
        if (!v) return;
        // IsInt has to come first, since GetInt may only be called on a value that is an int. A
        // number written as 3.0 is held as a double and is refused.
        if (!v->IsInt() || v->GetInt() < min || v->GetInt() > max) {
            return fail(quoted(key) + " must be a whole number from " + std::to_string(min) +
                        " to " + std::to_string(max));
        }
        out = v->GetInt();
    }

    void number(const char* key, float& out, float min = -FLT_MAX, float max = FLT_MAX) {
        const Value* v = find(key);
        if (v) read(*v, key, out, min, max);
    }

    void flag(const char* key, bool& out) {
        const Value* v = find(key);
        if (!v) return;
        if (!v->IsBool()) return fail(quoted(key) + " must be true or false");
        out = v->GetBool();
    }

    // [x, y]
    void pair(const char* key, float& x, float& y, float min = -FLT_MAX) {
        const Value* v = find(key);
        if (v) readPair(*v, key, x, y, min);
    }

    // A number for both axes, or [x, y].
    void scale(const char* key, float& x, float& y) {
        const Value* v = find(key);
        if (!v) return;
        if (v->IsNumber()) {
            read(*v, key, x, -FLT_MAX, FLT_MAX);
            y = x;
        } else {
            readPair(*v, key, x, y, -FLT_MAX);
        }
    }

    // [r, g, b], or [r, g, b, a] where `alpha` allows it; channels 0 to 255.
    void color(const char* key, Color4& out, bool alpha) {
        const Value* v = find(key);
        if (!v) return;
        const char* shape = alpha ? " must be [r, g, b] or [r, g, b, a] with channels 0 to 255"
                                  : " must be [r, g, b] with channels 0 to 255";
        // The size check also bounds the loop below, so the index into the four channels stays in
        // range.
        if (!v->IsArray() || v->Size() < 3 || v->Size() > (alpha ? 4u : 3u)) {
            return fail(quoted(key) + shape);
        }
        // Alpha starts at 255, so [255, 128, 0] gives the opaque 255, 128, 0, 255.
        uint8_t channel[4] = {0, 0, 0, 255};
        for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
            const Value& c = (*v)[i];
            if (!c.IsInt() || c.GetInt() < 0 || c.GetInt() > 255) return fail(quoted(key) + shape);
            channel[i] = static_cast<uint8_t>(c.GetInt());
        }
        out = {channel[0], channel[1], channel[2], channel[3]};
    }

private:
    static std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

    // Reads one number and checks it against the limits. The message names only the limits that
    // were set: both with an upper one, "at least" with a lower one alone, and neither when the
    // whole float range is allowed.
    void read(const Value& v, const char* key, float& out, float min, float max) {
        // A value that is not a number becomes NAN, which fails both comparisons below; that is
        // why the test is written as a negated range. Comparing as double also refuses numbers
        // such as 1e39 before the cast to float, where they would not fit.
        double d = v.IsNumber() ? v.GetDouble() : NAN;
        if (!(d >= min && d <= max)) {
            if (max < FLT_MAX)
                return fail(quoted(key) + " must be a number from " + show(min) + " to " +
                            show(max));
            if (min > -FLT_MAX)
                return fail(quoted(key) + " must be a number of at least " + show(min));
            return fail(quoted(key) + " must be a number");
        }
        out = static_cast<float>(d);
    }

    void readPair(const Value& v, const char* key, float& x, float& y, float min) {
        if (!v.IsArray() || v.Size() != 2) return fail(quoted(key) + " must be [x, y]");
        // Both numbers go to locals first, so [5, "a"] leaves x and y as they were instead of
        // changing only x.
        float a = 0, b = 0;
        read(v[0], key, a, min, FLT_MAX);
        read(v[1], key, b, min, FLT_MAX);
        if (!ok()) return;
        x = a;
        y = b;
    }

    // This and error_ are references, so a Fields must not outlive the JSON value or the error
    // string it was made with.
    const Value& object_;
    std::string where_;
    std::string& error_;
};

// Holds the state of one file: the running totals and the widget names. widget() has to finish for
// the root before animations() is called, because track() looks its widget up in those names.
class Parser {
public:
    explicit Parser(std::string& error) : error_(error) {}

    bool widget(const Value& v, int depth, WidgetPlan& out);
    bool animations(const Value& list, std::vector<AnimationPlan>& out);

private:
    bool fail(const std::string& problem) {
        if (error_.empty()) error_ = problem;
        return false;
    }
    void kindFields(Fields& f, const std::string& where, WidgetPlan& out);
    bool animation(const Value& v, AnimationPlan& out);
    bool track(const Value& v, const std::string& where, AnimationPlan& out);
    PropertyTrack& trackFor(AnimationPlan& animation, std::size_t first, const std::string& widget,
                            AnimatedProperty property);

    std::string& error_;
    // Counts widgets parents first, so the root is number 1 and its first child number 2. It
    // serves both the limit and the messages about unnamed widgets.
    int widgets_ = 0;
    // Counts property values and not keyframe objects: one keyframe that sets position and scale
    // adds two.
    int keyframes_ = 0;
    // Names from the whole tree. Widgets sharing a name leave a single entry and are not refused.
    std::set<std::string> names_;
};

// Reads a widget and then, recursively, its children into `out`. The depth check comes before any
// child is visited, so the recursion stops at kMaxDepth levels.
bool Parser::widget(const Value& v, int depth, WidgetPlan& out) {
    ++widgets_;
    std::string where = "widget #" + std::to_string(widgets_);
    if (v.IsObject() && v.HasMember("name") && v["name"].IsString()) {
        where = std::string("widget \"") + v["name"].GetString() + "\"";
    }
    if (!v.IsObject()) return fail(where + " is not an object");
    // Still needed beside the check on the child count below: that one knows only the widgets
    // numbered so far, not the siblings of outer arrays that are waiting to be read.
    if (widgets_ > LayoutLimits::kMaxWidgets) {
        return fail("more than " + std::to_string(LayoutLimits::kMaxWidgets) + " widgets");
    }
    if (depth > LayoutLimits::kMaxDepth) {
        return fail(where + " is nested deeper than " + std::to_string(LayoutLimits::kMaxDepth) +
                    " levels");
    }
    Fields f(v, where, error_);
    std::string kind;
    f.text("kind", kind, true);
    if (!f.ok()) return false;
    const KindInfo* info = kindNamed(kind);
    if (!info) return fail(where + ": \"kind\" \"" + kind + "\" is not a widget kind");
    // The defaults of the kind go in before the fields are read, so that "anchor" and
    // "touchEnabled" in the file can replace them.
    out.kind = info->kind;
    out.anchor = info->anchor;
    out.touchEnabled = info->touchEnabled;

    f.text("name", out.name);
    f.integer("tag", out.tag, INT_MIN, INT_MAX);
    f.pair("position", out.position.x, out.position.y);
    f.pair("anchor", out.anchor.x, out.anchor.y);
    out.hasSize = f.find("size") != nullptr;
    f.pair("size", out.size.width, out.size.height, 0);
    f.scale("scale", out.scaleX, out.scaleY);
    f.number("rotation", out.rotation);
    // integer() writes to an int, so the value passes through a local; the range 0 to 255 makes
    // the cast back lossless.
    int opacity = out.opacity;
    f.integer("opacity", opacity, 0, 255);
    out.opacity = static_cast<uint8_t>(opacity);
    f.integer("z", out.z, INT_MIN, INT_MAX);
    f.flag("visible", out.visible);
    f.flag("enabled", out.enabled);
    f.flag("touchEnabled", out.touchEnabled);
    kindFields(f, where, out);
    if (!f.ok()) return false;
    // Unnamed widgets stay out, so a track whose "widget" is an empty string is refused as
    // unknown.
    if (!out.name.empty()) names_.insert(out.name);

    const Value* children = f.find("children");
    if (!children) return f.ok();
    if (!children->IsArray()) return fail(where + ": \"children\" must be an array");
    // Checked before the resize, so an oversized array is refused without making room for its
    // plans. With 4000 widgets counted, 97 children would make 4097 and fail.
    if (widgets_ + static_cast<long>(children->Size()) > LayoutLimits::kMaxWidgets) {
        return fail("more than " + std::to_string(LayoutLimits::kMaxWidgets) + " widgets");
    }
    // Sized once up front: each child is filled in place through a reference, which growing the
    // vector during the loop would break.
    out.children.resize(children->Size());
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        if (!widget((*children)[i], depth + 1, out.children[i])) return false;
    }
    return true;
}

// Reads the fields that belong to one kind. It returns nothing, as problems go to the shared error
// string and widget() checks f.ok() right after the call.
void Parser::kindFields(Fields& f, const std::string& where, WidgetPlan& out) {
    switch (out.kind) {
        case WidgetKind::Panel: {
            std::string background = "none";
            f.text("background", background);
            if (background != "none" && background != "solid") {
                f.fail("\"background\" must be \"none\" or \"solid\"");
            }
            out.solidBackground = background == "solid";
            f.color("color", out.background, true);
            break;
        }
        case WidgetKind::Button: {
            f.text("normal", out.normal, true);
            f.text("pressed", out.pressed);
            f.flag("pressZoom", out.pressZoom);
            const Value* title = f.find("title");
            if (!title) break;
            if (!title->IsObject()) return f.fail("\"title\" must be an object");
            // A second reader for the nested object, with its own place in the messages. It writes
            // to the same error string, so a bad title also makes f.ok() false.
            Fields t(*title, where + " title", error_);
            t.text("text", out.text);
            t.text("font", out.font);
            t.number("size", out.fontSize, 1, kMaxFontSize);
            Color4 color;
            t.color("color", color, false);
            out.textColor = {color.r, color.g, color.b};
            break;
        }
        case WidgetKind::Picture:
            f.text("picture", out.picture, true);
            break;
        case WidgetKind::CheckBox:
            f.text("box", out.box, true);
            f.text("mark", out.mark, true);
            f.flag("selected", out.selected);
            break;
        case WidgetKind::Slider:
            f.text("bar", out.bar, true);
            f.text("progress", out.progress);
            f.text("thumb", out.thumb);
            f.integer("percent", out.percent, 0, 100);
            break;
        case WidgetKind::ProgressBar:
            // The plan's own default is 0, which suits the slider; a progress bar without
            // "percent" starts full.
            out.percent = 100;
            f.text("picture", out.picture, true);
            f.integer("percent", out.percent, 0, 100);
            break;
        case WidgetKind::DigitLabel: {
            f.text("sheet", out.sheet, true);
            f.integer("glyphWidth", out.glyphWidth, 1, kMaxGlyph, true);
            f.integer("glyphHeight", out.glyphHeight, 1, kMaxGlyph, true);
            std::string first = "0";
            f.text("first", first);
            // The size is in bytes, so a character that takes several, such as é in UTF-8, is
            // refused like a longer string.
            if (first.size() != 1) f.fail("\"first\" must be one character");
            out.firstCharacter = first.empty() ? '0' : first[0];
            f.text("text", out.text);
            break;
        }
        case WidgetKind::TextLabel: {
            f.text("text", out.text);
            f.text("font", out.font);
            f.number("fontSize", out.fontSize, 1, kMaxFontSize);
            Color4 color;
            f.color("color", color, false);
            out.textColor = {color.r, color.g, color.b};
            f.number("maxWidth", out.maxWidth, 0);
            break;
        }
    }
}

bool Parser::animations(const Value& list, std::vector<AnimationPlan>& out) {
    if (!list.IsArray()) return fail("\"animations\" must be an array");
    if (list.Size() > static_cast<unsigned>(LayoutLimits::kMaxAnimations)) {
        return fail("more than " + std::to_string(LayoutLimits::kMaxAnimations) + " animations");
    }
    out.resize(list.Size());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (!animation(list[i], out[i])) return false;
        // Names must differ because LayoutDocument::animation returns the first match, and a
        // second animation of that name could not be reached. Comparing with all earlier ones is
        // cheap under the limit of 256.
        for (rapidjson::SizeType j = 0; j < i; ++j) {
            if (out[j].name == out[i].name) {
                return fail("animation \"" + out[i].name + "\" is given twice");
            }
        }
    }
    return true;
}

// Uses two readers on the same object: the first can only say "an animation", and the second names
// it once the name is known. An animation without "tracks" is accepted and keeps 0 frames.
bool Parser::animation(const Value& v, AnimationPlan& out) {
    if (!v.IsObject()) return fail("an animation is not an object");
    Fields f(v, "an animation", error_);
    f.text("name", out.name, true);
    if (f.ok() && out.name.empty()) f.fail("\"name\" is empty");
    if (!f.ok()) return false;
    std::string where = "animation \"" + out.name + "\"";
    Fields named(v, where, error_);
    const Value* tracks = named.find("tracks");
    if (!tracks) return true;
    if (!tracks->IsArray()) return fail(where + ": \"tracks\" must be an array");
    for (const Value& t : tracks->GetArray()) {
        if (!track(t, where, out)) return false;
    }
    return true;
}

// Splits one track of the file, which may mix properties in its keyframes, into one PropertyTrack
// for each property it uses. Keyframes at 0 with position and opacity and at 10 with position
// alone give a position track of two values and an opacity track of one.
bool Parser::track(const Value& v, const std::string& where, AnimationPlan& out) {
    if (!v.IsObject()) return fail(where + ": a track is not an object");
    Fields f(v, where, error_);
    std::string widget;
    f.text("widget", widget, true);
    if (!f.ok()) return false;
    std::string at = where + ", widget \"" + widget + "\"";
    if (!names_.count(widget)) return fail(at + ": the layout has no widget of that name");
    for (const PropertyTrack& t : out.tracks) {
        if (t.widget == widget) return fail(at + ": the widget has two tracks");
    }
    // Tracks from this index on belong to the widget being read; trackFor() searches only those,
    // so it cannot pick up the same property of another widget.
    const std::size_t first = out.tracks.size();
    Fields named(v, at, error_);
    const Value* keys = named.find("keyframes", true);
    if (keys && (!keys->IsArray() || keys->Empty()))
        named.fail("\"keyframes\" must be a non-empty array");
    if (!named.ok()) return false;

    // Starting at -1 lets frame 0 through. Frames must rise strictly, so 0, 10, 10 fails at the
    // second 10, and values appended in this order leave each PropertyTrack ascending.
    int previous = -1;
    for (const Value& k : keys->GetArray()) {
        if (!k.IsObject()) return fail(at + ": a keyframe is not an object");
        Fields key(k, at, error_);
        WidgetKeyframe frame;
        key.integer("frame", frame.frame, 0, LayoutLimits::kMaxFrame, true);
        if (key.ok() && frame.frame <= previous) key.fail("keyframe frames must go up");
        if (!key.ok()) return false;
        previous = frame.frame;
        // The maximum over all tracks: if one ends at frame 30 and another at 45, the animation
        // lasts 45. A keyframe that sets no property still counts here.
        out.frames = std::max(out.frames, frame.frame);

        // Adds the value of one property if the keyframe has it. Each call starts from a fresh
        // copy of `frame`, so x and y of one property do not carry over into the next. After a
        // problem find() gives null and the remaining calls do nothing, which is why one check
        // after them is enough.
        auto add = [&](const char* name, AnimatedProperty property, auto read) {
            if (!key.find(name)) return;
            WidgetKeyframe value = frame;
            read(value);
            if (!key.ok()) return;
            if (++keyframes_ > LayoutLimits::kMaxKeyframes) {
                return key.fail("more than " + std::to_string(LayoutLimits::kMaxKeyframes) +
                                " keyframe values in the file");
            }
            trackFor(out, first, widget, property).keyframes.push_back(value);
        };
        add("position", AnimatedProperty::Position,
            [&](WidgetKeyframe& kf) { key.pair("position", kf.x, kf.y); });
        add("scale", AnimatedProperty::Scale,
            [&](WidgetKeyframe& kf) { key.scale("scale", kf.x, kf.y); });
        add("rotation", AnimatedProperty::Rotation,
            [&](WidgetKeyframe& kf) { key.number("rotation", kf.x); });
        // Opacity and visibility are read with their own types and limits first, then stored in x
        // as a float: 0 to 255 for opacity, 1 or 0 for visibility.
        add("opacity", AnimatedProperty::Opacity, [&](WidgetKeyframe& kf) {
            int opacity = 0;
            key.integer("opacity", opacity, 0, 255);
            kf.x = static_cast<float>(opacity);
        });
        add("visible", AnimatedProperty::Visible, [&](WidgetKeyframe& kf) {
            bool visible = false;
            key.flag("visible", visible);
            kf.x = visible ? 1.0f : 0.0f;
        });
        if (!key.ok()) return false;
    }
    return true;
}

// Returns the current widget's track for the property, adding an empty one on first use. The
// reference points into the vector and lasts only until another track is added, so use it at once.
PropertyTrack& Parser::trackFor(AnimationPlan& animation, std::size_t first,
                                const std::string& widget, AnimatedProperty property) {
    for (std::size_t i = first; i < animation.tracks.size(); ++i) {
        if (animation.tracks[i].property == property) return animation.tracks[i];
    }
    animation.tracks.push_back(PropertyTrack{widget, property, {}});
    return animation.tracks.back();
}

}  // namespace

std::shared_ptr<const LayoutDocument> parseLayout(const std::string& text, std::string& error) {
    // Must be empty before parsing starts: text left from an earlier call would read as a failure
    // and stop every field read.
    error.clear();
    if (text.size() > LayoutLimits::kMaxFileBytes) {
        error = "larger than " + std::to_string(LayoutLimits::kMaxFileBytes) + " bytes";
        return nullptr;
    }
    rapidjson::Document doc;
    // Iterative parsing: deep nesting in a bad file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                " (byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return nullptr;
    }
    if (!doc.IsObject()) {
        error = "the file is not a JSON object";
        return nullptr;
    }
    // "root" is checked here, so the first widget() call gets an object; "animations" may be left
    // out altogether.
    auto root = doc.FindMember("root");
    if (root == doc.MemberEnd() || !root->value.IsObject()) {
        error = "\"root\" must be a widget object";
        return nullptr;
    }
    auto document = std::make_shared<LayoutDocument>();
    Parser parser(error);
    if (!parser.widget(root->value, 1, document->root)) return nullptr;
    auto animations = doc.FindMember("animations");
    if (animations != doc.MemberEnd() &&
        !parser.animations(animations->value, document->animations)) {
        return nullptr;
    }
    return document;
}

}  // namespace engine
