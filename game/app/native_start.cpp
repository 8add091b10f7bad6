/*
 * Holds the one application object behind the host's calls. `NativeStart` makes it when there is
 * none; frames, pauses and resumes do nothing before that, nor after `NativeEnd` has cleared it.
 */
#include "game/app/native_start.h"

#include <memory>

#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "game/app/app_entry.h"

namespace game {

namespace {

std::unique_ptr<AppEntry> g_app;

}  // namespace

void NativeStart(engine::Size surfacePixels) {
    engine::Director& director = engine::Director::shared();
    // Set before the launch so that the application starts with the surface's size, and again on
    // later starts, when the size may differ.
    director.setFrameSize(surfacePixels);
    if (!g_app) {
        g_app = std::make_unique<AppEntry>();
        g_app->didFinishLaunching();
        return;
    }
    engine::PictureCache::shared().removeAll();
    engine::NotificationCenter::shared().post("event_come_to_foreground");
}

void NativeFrame() {
    if (!g_app) return;
    engine::Director& director = engine::Director::shared();
    director.mainLoop(static_cast<float>(director.animationInterval()));
}

void NativePause() {
    if (g_app) g_app->enterBackground();
}

void NativeResume() {
    if (g_app) g_app->enterForeground();
}

void NativeEnd() {
    g_app.reset();
}

bool NativeStarted() {
    return g_app != nullptr;
}

}  // namespace game
