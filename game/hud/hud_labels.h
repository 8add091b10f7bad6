#pragma once
// The HUD's fixed readouts: the level's number on its badge and as the text "LV.n" in the
// configuration's look, and the price on the five-shots skill.

namespace engine {
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

class HudLabels {
public:
    void findWidgets(const engine::WidgetContainer* layout);
    // The current level's number and the configured price.
    void show() const;

private:
    engine::Widget* level_ = nullptr;      // "AtlasLabel_level"
    engine::Widget* levelText_ = nullptr;  // "main_level_l", optional
    engine::Widget* add5Gold_ = nullptr;   // "add5_cornnumber", optional
};

}  // namespace game
