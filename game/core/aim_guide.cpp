#include "game/core/aim_guide.h"

#include <algorithm>

#include "engine/base/portable_math.h"
#include "game/core/free_point_index.h"

namespace game {

namespace {

float aimAngle(engine::Vec2 ballPoint, engine::Vec2 cuePoint) {
    return engine::portableAtan2(cuePoint.y - ballPoint.y, cuePoint.x - ballPoint.x);
}

void hideFrom(GuideDots& dots, int first) {
    // At dot 0 there is no dot before it to take away as well.
    for (int i = std::max(first, 0); i < kGuideDotCount; ++i) dots[i].visible = false;
}

}  // namespace

int nextGuidePhase(int phase) {
    phase += kGuidePhaseStep;
    return phase > kGuidePhaseMax ? 0 : phase;
}

engine::Vec2 guideDotPosition(engine::Vec2 ballPoint, engine::Vec2 cuePoint, int phase, int i) {
    const float a = aimAngle(ballPoint, cuePoint);
    const float along = kGuideDotSpacing * i + phase;
    float x = ballPoint.x + engine::portableCos(a) * along;
    const float y = ballPoint.y + engine::portableSin(a) * along;
    if (x > kGuideRightMirror) x = 2 * kGuideRightMirror - x;
    if (x < kGuideLeftMirror) x = 2 * kGuideLeftMirror - x;
    return {x, y};
}

HeightBand guideTestBand(const GuideAim& aim) {
    const float a = aimAngle(aim.ballPoint, aim.cuePoint);
    const float first = aim.ballPoint.y;
    const float last =
        aim.ballPoint.y + engine::portableSin(a) * kGuideDotSpacing * (kGuideDotCount - 1);
    // Test points are cut at the top limit, and truncated to whole points when asked: a
    // margin of 2 covers both roundings.
    return {std::min(first, last) - 2, std::min(std::max(first, last), aim.topLimit) + 2};
}

GuideDots traceGuide(const GuideAim& aim, const FreePointIndex& freePoints) {
    GuideDots dots;
    const float a = aimAngle(aim.ballPoint, aim.cuePoint);
    const float cosA = engine::portableCos(a);
    const float sinA = engine::portableSin(a);
    for (int i = 0; i < kGuideDotCount; ++i) {
        float x = aim.ballPoint.x + cosA * kGuideDotSpacing * i;
        const float y = aim.ballPoint.y + sinA * kGuideDotSpacing * i;
        if (y > aim.topLimit) {
            hideFrom(dots, i);
            break;
        }
        // Past a wall by more than a shot's radius: the path has left the field.
        const bool outside = x >= kGuideFieldWidth || x < 0;
        if (outside) {
            if (!aim.fireball) {
                hideFrom(dots, i);
                break;
            }
            hideFrom(dots, i - 1);
            continue;
        }
        if (x > kGuideRightMirror) x = 2 * kGuideRightMirror - x;
        if (x < kGuideLeftMirror) x = 2 * kGuideLeftMirror - x;
        if (!freePoints.isFree(static_cast<int>(x), static_cast<int>(y))) {
            hideFrom(dots, i - 1);
            break;
        }
        dots[i].placed = true;
        dots[i].position = guideDotPosition(aim.ballPoint, aim.cuePoint, aim.phase, i);
        dots[i].visible = i < kGuideShownDots;
    }
    return dots;
}

}  // namespace game
