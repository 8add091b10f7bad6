/*
 * Tracks the current application through a pointer that each constructor saves and replaces, and
 * calls the background and foreground hooks only when the state really changes, with the flag
 * already updated.
 */
#include "engine/platform/application.h"

namespace engine {

namespace {
Application* g_current = nullptr;
}

Application::Application() : former_(g_current) {
    g_current = this;
}

Application::~Application() {
    if (g_current == this) g_current = former_;
}

Application* Application::current() {
    return g_current;
}

void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    didEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    willEnterForeground();
}

}  // namespace engine
