#pragma once
// The action that plays one layout animation on the widgets of a container. Every track sets its
// property on its widget each frame: linear between keyframes (visibility switches at each
// keyframe), the first keyframe's value before it and the last one's after it. The animation
// lasts up to its last keyframe, at 60 frames per second, shows frame 0 as soon as it starts and
// calls its end callback on the frame it ends (not when it is stopped).

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/action.h"
#include "engine/ui/layout_document.h"

namespace engine {

class Widget;

// The value of a track at a frame (fractions of frames allowed).
WidgetKeyframe sampleTrack(const PropertyTrack& track, float frame);

class LayoutAnimationAction : public IntervalAction {
public:
    static constexpr float kFramesPerSecond = 60;

    struct Target {
        RefPtr<Widget> widget;
        const PropertyTrack* track;
    };

    // `document` holds `animation` and its tracks.
    LayoutAnimationAction(std::shared_ptr<const LayoutDocument> document,
                          const AnimationPlan& animation, std::vector<Target> targets,
                          std::function<void()> onEnd);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    void show(float frame);

    std::shared_ptr<const LayoutDocument> document_;
    float frames_;
    std::vector<Target> targets_;
    std::function<void()> onEnd_;
};

}  // namespace engine
