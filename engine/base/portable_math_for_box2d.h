#pragma once
// Given to every file that sees Box2D's headers, Box2D's own sources too (cmake/box2d.cmake
// forces it in): Box2D's rotations (b2Rot, in the solver and in time of impact) take their sines,
// cosines and angles from the C library, whose last bit differs from one library to another
// (glibc, a phone's, the browser's). These names make them ours, the same bits everywhere.
// <cmath> comes first so that its own declarations keep the names; the macros take calls only.

#include <math.h>

#include <cmath>

#include "portable_math.h"

#define sinf(x) (::engine::portableSin(static_cast<float>(x)))
#define cosf(x) (::engine::portableCos(static_cast<float>(x)))
#define atan2f(y, x) (::engine::portableAtan2(static_cast<float>(y), static_cast<float>(x)))
