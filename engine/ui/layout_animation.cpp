/*
 * Plays keyframe tracks on widgets. update() turns the action's progress into a frame, and show()
 * samples each track at that frame and sets the property the track names. Values come from the
 * frame alone, not from the previous step, so skipped frames do not add up to an error. At the end
 * the final frame is shown before onEnd_ is called.
 */
#include "engine/ui/layout_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/widget.h"

namespace engine {

WidgetKeyframe sampleTrack(const PropertyTrack& track, float frame) {
    const auto& keys = track.keyframes;
    if (keys.empty()) return {};
    if (frame <= keys.front().frame) return keys.front();
    if (frame >= keys.back().frame) return keys.back();
    // Needs keys sorted by frame. next is the first key after frame, so a.frame <= frame < b.frame
    // and the division below is never by zero, even when two keys share a frame. With x = 0 at
    // frame 10 and x = 100 at frame 20, frame 15 gives t = 0.5 and x = 50.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const WidgetKeyframe& k) { return f < k.frame; });
    const WidgetKeyframe& b = *next;
    const WidgetKeyframe& a = *(next - 1);
    // Visibility has no halfway value: it holds until the next key is reached.
    if (track.property == AnimatedProperty::Visible) return a;
    float t = (frame - a.frame) / static_cast<float>(b.frame - a.frame);
    return {static_cast<int>(frame), a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

LayoutAnimationAction::LayoutAnimationAction(std::shared_ptr<const LayoutDocument> document,
                                             const AnimationPlan& animation,
                                             std::vector<Target> targets,
                                             std::function<void()> onEnd)
    : IntervalAction(animation.frames / kFramesPerSecond),
      document_(std::move(document)),
      frames_(static_cast<float>(animation.frames)),
      targets_(std::move(targets)),
      onEnd_(std::move(onEnd)) {}

void LayoutAnimationAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Sets the opening pose at once, without waiting for the first update().
    show(0);
}

void LayoutAnimationAction::update(float progress) {
    show(progress * frames_);
    if (progress < 1 || !onEnd_) return;
    // Once; the call may stop this action, play another or remove the container.
    std::function<void()> call = std::move(onEnd_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; the test
    // above then stops a second call.
    onEnd_ = nullptr;
    call();
}

void LayoutAnimationAction::show(float frame) {
    for (const Target& target : targets_) {
        WidgetKeyframe value = sampleTrack(*target.track, frame);
        Widget* widget = target.widget.get();
        switch (target.track->property) {
            case AnimatedProperty::Position:
                widget->setPosition(value.x, value.y);
                break;
            case AnimatedProperty::Scale:
                widget->setScaleX(value.x);
                widget->setScaleY(value.y);
                break;
            case AnimatedProperty::Rotation:
                widget->setRotation(value.x);
                break;
            case AnimatedProperty::Opacity:
                // Clamped before the cast, which would otherwise wrap: 300 becomes 255, not 44.
                widget->setOpacity(
                    static_cast<uint8_t>(std::clamp(std::lround(value.x), 0L, 255L)));
                break;
            case AnimatedProperty::Visible:
                widget->setVisible(value.x != 0);
                break;
        }
    }
}

}  // namespace engine
