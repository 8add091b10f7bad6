#pragma once
// The phone's way in: the host's renderer brings the native side up with its surface's size and
// then asks for frames. The first start makes the application and launches it; a later start
// (the graphics context was made anew) keeps the application, empties the picture cache so that
// every picture is read again, and posts "event_come_to_foreground". The host library's entry
// points (native_entry_points.cpp) call these on the rendering thread.

#include "engine/base/geometry.h"

namespace game {

void NativeStart(engine::Size surfacePixels);
// One frame of the director at its animation interval; nothing before the first start.
void NativeFrame();
// The host's activity pauses and resumes.
void NativePause();
void NativeResume();
// The exit: the application is destroyed (the game's singletons in their order).
void NativeEnd();
bool NativeStarted();

}  // namespace game
