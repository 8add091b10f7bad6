#pragma once
// The score of a level and its three stars: the score label, the star thresholds, the bar that
// fills towards them and the star armatures that fly up when a threshold is passed (the flight
// itself is the effects' work).

#include <array>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Armature;
class ProgressBar;
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

class HudScore {
public:
    struct Star {
        int threshold = 0;                // the score that earns it
        bool shown = false;               // awarded, its flight started
        engine::Armature* arm = nullptr;  // on its place in the layout; none without one
        engine::Vec2 start;               // where its flight starts, in its place's space
    };

    // Looks up the score label, the bar and the stars' places, and hides the lit stars.
    void findWidgets(const engine::WidgetContainer* layout);
    // One hidden "GoalStar" armature on each star's place, at its start point.
    void createStarArmatures();
    void setThresholds(int star1, int star2, int star3);

    int stars() const;
    // The bar's fill for the score, in whole percent: three thirds of 33 and 100 at star 3.
    int progressPercent() const;
    // Where star n's armature starts, in its place's space: below the screen. (0, -H/2) for
    // any n but 1, 2, 3.
    engine::Vec2 starPosition(int n) const;

    void showScore(int points) const;
    // Marks the stars the score has just earned and gives them, in the order their flights
    // start: star 3 and one of the lower two in one frame; a star left behind starts later.
    std::vector<Star*> awardStars();
    void showProgress() const;

    int score = 0;
    std::array<Star, 3> star{};  // stars 1 to 3
    int starsFlying = 0;         // star flights under way

private:
    engine::Widget* scoreLabel_ = nullptr;
    engine::ProgressBar* progressBar_ = nullptr;
    std::array<engine::Widget*, 3> places_{};  // "main_star1_1" ...
};

}  // namespace game
