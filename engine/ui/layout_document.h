#pragma once
// A layout file as read: the widget tree to build and the layout animations. The reader caches
// these and builds fresh widgets from them for every load.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

enum class WidgetKind {
    Panel,
    Button,
    Picture,
    CheckBox,
    Slider,
    ProgressBar,
    DigitLabel,
    TextLabel
};

struct WidgetPlan {
    WidgetKind kind = WidgetKind::Panel;
    // Common to every kind.
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor;
    bool hasSize = false;  // otherwise the size of the picture or the text
    Size size;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    uint8_t opacity = 255;
    int z = 0;
    bool visible = true;
    bool enabled = true;
    bool touchEnabled = false;
    // Kind by kind; unused fields stay empty.
    bool solidBackground = false;      // panel
    Color4 background;                 // panel
    std::string picture;               // picture, progress bar
    std::string normal, pressed;       // button
    bool pressZoom = true;             // button
    std::string box, mark;             // check box
    bool selected = false;             // check box
    std::string bar, progress, thumb;  // slider
    int percent = 0;                   // slider, progress bar
    std::string sheet;                 // digit label
    int glyphWidth = 0, glyphHeight = 0;
    char firstCharacter = '0';
    std::string text, font;  // labels, button title
    float fontSize = 20;
    Color3 textColor;
    float maxWidth = 0;  // text label: 0 for no limit
    std::vector<WidgetPlan> children;
};

enum class AnimatedProperty { Position, Scale, Rotation, Opacity, Visible };

// Values at whole frames of 1/60 s. Position and scale use x and y; the others x only
// (visibility: x != 0).
struct WidgetKeyframe {
    int frame = 0;
    float x = 0, y = 0;
};

// One property of one widget; keyframes in ascending frames.
struct PropertyTrack {
    std::string widget;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<WidgetKeyframe> keyframes;
};

struct AnimationPlan {
    std::string name;
    int frames = 0;  // the last keyframe's frame: the animation ends there
    std::vector<PropertyTrack> tracks;
};

struct LayoutDocument {
    WidgetPlan root;
    std::vector<AnimationPlan> animations;

    const AnimationPlan* animation(const std::string& name) const {
        for (const auto& a : animations) {
            if (a.name == name) return &a;
        }
        return nullptr;
    }
};

}  // namespace engine
