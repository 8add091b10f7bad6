/*
 * Shows the score and works out from the three thresholds which stars it earns and how full the
 * bar is. findWidgets must run before createStarArmatures, which hangs the armatures on the places
 * found there. setThresholds must come before the score is evaluated, because with the initial
 * zeros a score of 0 already reaches star 3. The thresholds are expected to rise from star 1 to
 * star 3.
 */
#include "game/hud/hud_score.h"

#include <string>

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/ui/progress_bar.h"
#include "game/core/play_field.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_widgets.h"

namespace game {

namespace {

std::string starName(int n, const char* suffix) {
    return "main_star" + std::to_string(n) + suffix;
}

}  // namespace

void HudScore::findWidgets(const engine::WidgetContainer* layout) {
    progressBar_ = findOfKind<engine::ProgressBar>(layout, "main_progress_bar", true);
    for (int n = 1; n <= 3; ++n) {
        places_[n - 1] = findOfKind<engine::Widget>(layout, starName(n, "_1"), true);
        setShown(findOfKind<engine::Widget>(layout, starName(n, "_2"), true), false);
    }
    scoreLabel_ = findLabel(layout, "main_score", true);
}

void HudScore::createStarArmatures() {
    engine::ArmatureStore::shared().addFile(GameshooterLayer::kStarArmatureFile);
    for (int n = 1; n <= 3; ++n) {
        Star& s = star[n - 1];
        engine::Widget* place = places_[n - 1];
        engine::Armature* arm =
            place ? engine::Armature::create(GameshooterLayer::kStarArmature) : nullptr;
        // Worked out once from the widget tree as it stands now; if the layout moves later, the
        // stored start does not follow.
        s.start = starPosition(n);
        s.arm = arm;
        // The star then keeps a null arm, yet awardStars can still return it, so whoever starts
        // the flight has to check.
        if (!arm) continue;
        arm->setPosition(s.start);
        arm->setVisible(false);
        place->addChild(arm);
    }
}

void HudScore::setThresholds(int star1, int star2, int star3) {
    star[0].threshold = star1;
    star[1].threshold = star2;
    star[2].threshold = star3;
}

int HudScore::stars() const {
    if (score >= star[2].threshold) return 3;
    if (score >= star[1].threshold) return 2;
    if (score >= star[0].threshold) return 1;
    return 0;
}

int HudScore::progressPercent() const {
    // Each third fills 33 %, not a third of 100: the bar jumps to full at the third star.
    const int star1 = star[0].threshold;
    const int star2 = star[1].threshold;
    const int star3 = star[2].threshold;
    double percent;
    if (score < 0) {
        percent = 0;
    } else if (score < star1) {
        // With thresholds 100, 300 and 600, a score of 50 gives 16.5, cut to 16. The division
        // cannot be by zero: a score from 0 up but below star1 means star1 is positive, and the
        // later branches are guarded in the same way.
        percent = static_cast<double>(score) / star1 * 100 * 0.33;
    } else if (score < star2) {
        percent = static_cast<double>(score - star1) / (star2 - star1) * 100 * 0.33 + 33;
    } else if (score < star3) {
        // With the same thresholds, 599 gives 98.89, cut to 98, and 600 gives 100.
        percent = static_cast<double>(score - star2) / (star3 - star2) * 100 * 0.33 + 66;
    } else {
        percent = 100;
    }
    return static_cast<int>(percent);
}

engine::Vec2 HudScore::starPosition(int n) const {
    // Half the field's height below its place on every screen, so a star takes the same time.
    const engine::Vec2 below(0, -kPlayFieldHeight / 2);
    if (n < 1 || n > 3 || !places_[n - 1]) return below;
    const engine::Widget* place = places_[n - 1];
    const engine::Node* frame = place->parent();
    // Climbs from the parent at most two steps further, to the third ancestor. A shorter chain
    // ends in null, and the place's position is then used unconverted.
    for (int up = 1; frame && up < 3; ++up) frame = frame->parent();
    const engine::Vec2 world =
        frame ? frame->convertToWorldSpace(place->position()) : place->position();
    // Makes the point an offset from the place: a place at world (200, 900) starts its star at
    // (-200, -kPlayFieldHeight / 2 - 900).
    return below - world;
}

void HudScore::showScore(int points) const {
    setLabelText(scoreLabel_, std::to_string(points));
}

std::vector<HudScore::Star*> HudScore::awardStars() {
    std::vector<Star*> earned;
    auto award = [&earned](Star& s) {
        s.shown = true;
        earned.push_back(&s);
    };
    if (score >= star[2].threshold && !star[2].shown) award(star[2]);
    // One of the lower two stars per call, star 2 first. A score that jumps past all three
    // thresholds gives stars 3 and 2 now and star 1 on the next call, so the caller has to ask
    // again.
    if (score >= star[1].threshold && !star[1].shown) {
        award(star[1]);
    } else if (score >= star[0].threshold && !star[0].shown) {
        award(star[0]);
    }
    return earned;
}

void HudScore::showProgress() const {
    if (progressBar_) progressBar_->setPercent(progressPercent());
}

}  // namespace game
