#pragma once
// The HUD's show of what a shot does: the labels of points that rise and fade, the combo
// counters and badges, a goal item's flight to the goal picture and a star's flight to its
// place. It animates; the counting is the score's and the goals' work.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "game/hud/combo_records.h"

namespace engine {
class Armature;
class Layer;
class Node;
}  // namespace engine

namespace game {

struct GoalLook;

class HudEffects {
public:
    // Shows on `hud`; the badges that play at one exact combo go on `scene` when there is one.
    void attach(engine::Layer* hud, engine::Node* scene);

    // A label of the points rising from a HUD position and fading, in the look of the first band
    // (of the big or the ordinary bands) whose bound is at least the points, or of the last band.
    void makeScoreLabel(int points, engine::Vec2 position, bool big);

    // The counters and badges of the configuration.
    void buildCombo();
    // Counters and badges for a combo; "5combo" sounds at exactly 5.
    void showCombo(int combo);

    // A goal item flies along a curve from `from` to `to` (HUD positions), arrives (`arrived`
    // runs, with its armature or, when it has none, at once with none) and plays its collect
    // movement.
    void flyGoalItem(const std::string& armName, const GoalLook& look, engine::Vec2 from,
                     engine::Vec2 to, const std::function<void(engine::Armature*)>& arrived);
    // A star grows below the screen and swings up to its place; `arrived` runs when it lands.
    void flyStar(engine::Armature* arm, const std::function<void()>& arrived);

    int combo = 0;  // of the last settled shot
    std::vector<COMBOFONTWITHHIT> comboFonts;
    std::vector<COMBOARMWITHHIT> comboArms;

private:
    void buildComboCounters();
    void buildComboBadges();
    void showComboCounter(int count);
    void showComboBadges(int count);
    void collectGoalItem(engine::Armature* arm, const std::string& collect,
                         const std::function<void(engine::Armature*)>& arrived);

    engine::Layer* hud_ = nullptr;
    engine::Node* scene_ = nullptr;
};

}  // namespace game
