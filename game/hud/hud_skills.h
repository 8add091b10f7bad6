#pragma once
// The skills of a level: the three skill buttons (bomb, fireball, rainbow bubble) with their
// pictures, counts and purchase buttons, the skills chosen for the next shot, and the skills
// chosen before the level; the press feedback of the pictures and the open purchase dialog.

#include <array>

#include "engine/base/ref.h"
#include "engine/ui/widget.h"

namespace engine {
class PictureWidget;
class WidgetContainer;
}  // namespace engine

namespace game {

class HudSkills {
public:
    static constexpr int kTagSkillButton1 = 2062;   // to 2064: the purchase buttons
    static constexpr int kTagSkillPicture1 = 2067;  // to 2069: the skill pictures

    struct Skill {
        int type = 0;        // what the button offers (an entry of the configuration's skills)
        int count = 0;       // the player's, as last shown; never below 0
        bool inUse = false;  // loaded into the next shot
    };
    // Chosen on the level map and taken once, when the level starts.
    struct PreLevel {
        bool furballs = false;     // two furballs in the collector
        bool extraShots = false;   // five more shots
        bool doubleScore = false;  // bubbles score twice
    };

    // Takes the pre-level skills out of the global game state.
    HudSkills();

    // The pictures (tags 2067 to 2069), count labels and purchase buttons (2062 to 2064); the
    // pictures report to `onPicture`, the buttons to `onButton`.
    void findWidgets(const engine::WidgetContainer* layout,
                     const engine::Widget::TouchListener& onPicture,
                     const engine::Widget::TouchListener& onButton);
    // The skill types of the three buttons, from the configuration, and their pictures.
    void load();
    // Counts from the global game state; with none left a button offers its skill for sale.
    void show();

    // Choosing skills for the next shot pays for them at once and gives back the ones chosen
    // before; every count goes to the global game state.
    void choose(bool bomb, bool fireball, bool rainbow);
    // The shot is fired: the choice is spent.
    void clearChoice();

    // The skill (0 to 2) of a picture's or a purchase button's tag; -1 for another tag.
    static int skillOfPicture(int tag);
    static int skillOfButton(int tag);

    // A skill picture shrinks while pressed and comes back on release or cancel, to the scale it
    // had before the press. True for a release or cancel that ends a press it shrank.
    bool scaleAction(engine::Widget* picture, engine::TouchPhase phase);

    // The purchase dialog, kept while it is open.
    void setBuyLayer(engine::Node* dialog) { buyLayer_ = dialog; }
    // Open: made and still on the HUD (it removes itself when it closes).
    bool buyLayerOpen() const;
    // Removes an open dialog and forgets it.
    void closeBuyLayer();

    std::array<Skill, 3> skill{};
    PreLevel preLevel;

private:
    struct Widgets {
        engine::PictureWidget* picture = nullptr;
        engine::Widget* countBackground = nullptr;
        engine::Widget* count = nullptr;
        engine::Widget* buyButton = nullptr;
    };
    std::array<Widgets, 3> widgets_{};
    // The scale a picture comes back to after its press.
    float btn_scale = 1;
    const engine::Widget* pressed_ = nullptr;  // compared only, never followed
    engine::RefPtr<engine::Node> buyLayer_;
};

}  // namespace game
