#pragma once
// The aim guide's path: dots 50 points apart from the launcher's slot towards the finger,
// mirrored at x = 702 and x = 18 (where the centre of an 18-point shot turns at the walls),
// ending one dot short of the first point that would touch a hanging bubble, at the HUD's top
// panel, or at the first point more than 18 points past a mirror.

#include <array>

#include "engine/base/geometry.h"

namespace game {

class FreePointIndex;

constexpr int kGuideDotCount = 21;
constexpr int kGuideShownDots = 19;  // dots 19 and 20 are placed but never shown
constexpr float kGuideDotSpacing = 50;
constexpr int kGuidePhaseStep = 2;
constexpr int kGuidePhaseMax = 50;
constexpr float kGuideFieldWidth = 720;
constexpr float kGuideRightMirror = 702;
constexpr float kGuideLeftMirror = 18;

// The creeping offset of the dots: 2 points further each frame, back to 0 after 50.
int nextGuidePhase(int phase);

// Where dot i is drawn: `phase` points further along the line than its test point, mirrored
// once at each side.
engine::Vec2 guideDotPosition(engine::Vec2 ballPoint, engine::Vec2 cuePoint, int phase, int i);

struct GuideAim {
    engine::Vec2 ballPoint;  // the firing slot
    engine::Vec2 cuePoint;   // the finger, in map-layer points
    int phase = 0;
    // Test points above this end the guide: visible height - HUD top panel height - 35.
    float topLimit = 0;
    // A fireball in the firing slot loses one more dot where the path leaves the field.
    bool fireball = false;
};

struct GuideDot {
    bool placed = false;  // moved to `position` this frame; otherwise it keeps where it was
    engine::Vec2 position;
    bool visible = false;
};

using GuideDots = std::array<GuideDot, kGuideDotCount>;

// The heights of every point `traceGuide` may ask about for this aim, for gathering only the
// hanging bubbles near the path.
struct HeightBand {
    float low = 0;
    float high = 0;
};
HeightBand guideTestBand(const GuideAim& aim);

// One frame of the guide. `freePoints` answers the bubble test of each dot.
GuideDots traceGuide(const GuideAim& aim, const FreePointIndex& freePoints);

}  // namespace game
