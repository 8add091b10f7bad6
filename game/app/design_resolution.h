#pragma once
// How the 720 x 1280 design area is fitted to the screen at launch.

#include "engine/base/geometry.h"
#include "engine/director/director.h"

// Tall screens (height / width above 1.6) show the full design width; others the full height.
// The quotient is taken in single precision and compared in double, so an exact 16:10 frame
// (800 x 1280) counts as tall: its float 1.6 lies just above the double 1.6.
engine::ResolutionPolicy ChooseResolutionPolicy(engine::Size framePixels);
