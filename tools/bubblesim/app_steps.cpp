/*
 * Turns the text of one step into an AppStep: the part before the first colon picks the kind, and
 * the rest is checked by that kind's own rule. A single flag gathers the outcome of whichever
 * branch ran, so refusals of all sorts end in the same error message.
 */
#include "tools/bubblesim/app_steps.h"

#include "engine/base/command_line.h"

namespace bubblesim {

namespace {

// One day, in seconds; a longer wait is refused.
constexpr double kMaxWaitSeconds = 86400;

// Leaves `at` untouched when the text does not parse.
bool point(const std::string& text, engine::Vec2& at) {
    double x = 0, y = 0;
    if (!engine::ParsePoint(text, x, y)) return false;
    at = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

}  // namespace

bool ParseAppStep(const std::string& text, AppStep& step, std::string& error) {
    using Kind = AppStep::Kind;
    // Clears what an earlier parse left in a reused step, recorded bot shots included.
    step = AppStep();
    step.text = text;
    const std::size_t colon = text.find(':');
    // Without a colon the count is npos, which takes the whole text as the verb.
    const std::string verb = text.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : text.substr(colon + 1);
    // Kept apart from an empty value so that "back" is accepted and "back:" is not. Only the first
    // colon splits: "tap:a:b" names the widget "a:b".
    const bool hasValue = colon != std::string::npos;
    bool ok = false;
    if (verb == "tap" && hasValue && !value.empty()) {
        step.kind = Kind::Tap;
        step.widget = value;
        ok = true;
    } else if ((verb == "touch" || verb == "shot") && hasValue) {
        step.kind = verb == "touch" ? Kind::Touch : Kind::Shot;
        ok = point(value, step.point);
    } else if (verb == "level" && hasValue) {
        step.kind = Kind::Level;
        ok = engine::ParsePositiveInteger(value, step.level);
    } else if (verb == "wait" && hasValue) {
        step.kind = Kind::Wait;
        ok = engine::ParseDecimal(value, step.seconds) && step.seconds >= 0 &&
             step.seconds <= kMaxWaitSeconds;
    } else if (!hasValue) {
        const std::pair<const char*, Kind> plain[] = {{"back", Kind::Back},
                                                      {"bot", Kind::Bot},
                                                      {"background", Kind::Background},
                                                      {"foreground", Kind::Foreground}};
        for (const auto& [name, kind] : plain) {
            if (verb == name) {
                step.kind = kind;
                ok = true;
            }
        }
    }
    if (!ok) {
        error = "--do \"" + text +
                "\" is not a step (tap:NAME, touch:X,Y, back, level:N, shot:X,Y, bot, wait:S, "
                "background, foreground)";
    }
    return ok;
}

}  // namespace bubblesim
