/*
 * Resolves a layout file name to a container and passes the play, stop and playing requests on to
 * it. Lookup compares base names from the newest entry back, so of two containers loaded from one
 * file the later one answers. The list holds plain pointers, so a container must be forgotten
 * before it is destroyed.
 */
#include "engine/ui/layout_animator.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/widget_container.h"

namespace engine {

LayoutAnimator& LayoutAnimator::shared() {
    // Never destroyed: containers still alive at process exit forget themselves here.
    static LayoutAnimator* animator = new LayoutAnimator;
    return *animator;
}

std::string LayoutAnimator::baseName(const std::string& path) {
    // Either separator ends the folder part; a path with neither is returned whole.
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

WidgetContainer* LayoutAnimator::container(const std::string& file) const {
    std::string name = baseName(file);
    for (auto it = containers_.rbegin(); it != containers_.rend(); ++it) {
        if ((*it)->layoutFileName() == name) return *it;
    }
    return nullptr;
}

bool LayoutAnimator::play(const std::string& file, const std::string& animation,
                          std::function<void()> onEnd) {
    WidgetContainer* target = container(file);
    if (!target) {
        Log::write("layout animation \"%s\": no layout %s is loaded", animation.c_str(),
                   file.c_str());
        return false;
    }
    return target->playAnimation(animation, std::move(onEnd));
}

void LayoutAnimator::stop(const std::string& file, const std::string& animation) {
    if (WidgetContainer* target = container(file)) target->stopAnimation(animation);
}

bool LayoutAnimator::isPlaying(const std::string& file, const std::string& animation) const {
    WidgetContainer* target = container(file);
    return target && target->isAnimationPlaying(animation);
}

void LayoutAnimator::remember(WidgetContainer* container) {
    // Dropping an earlier entry first keeps a container in the list once and moves it to the
    // newest place when it is remembered again.
    forget(container);
    containers_.push_back(container);
}

void LayoutAnimator::forget(WidgetContainer* container) {
    containers_.erase(std::remove(containers_.begin(), containers_.end(), container),
                      containers_.end());
}

}  // namespace engine
