#pragma once
// How the 720 x 1280 design area is fitted to the screen at launch.

#include "engine/base/geometry.h"
#include "engine/director/director.h"

// The whole design area always shows: a frame at least as tall as 9:16 shows the full design
// width (and more height), any other the full design height (and more width). So the play
// field, 720 x 1280, fits every screen and plays the same on all; a 16:10 tablet gets narrow
// margins beside it rather than losing 128 points of its height.
engine::ResolutionPolicy ChooseResolutionPolicy(engine::Size framePixels, engine::Size design);
