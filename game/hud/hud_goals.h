#pragma once
// The level's goal: its kind, its look on the top panel, which removed bubbles are goal items and
// how far the goal has come. The goal counter shows `collected` out of `needed`.

#include <string>

#include "engine/base/geometry.h"
#include "game/data/level_data.h"

namespace engine {
class Armature;
class PictureWidget;
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

class Bubble;
class MapGrid;

// How far the goal has come. A goal item is counted three times on its way: `marked` when the
// rules remove it, `flown` when its flight to the goal picture starts, `collected` when it lands.
// Bottom objects are the exception: they are collected by a recount of the uncovered cells, not
// by their landing, and a shot that covers one again takes it back from all three.
struct GoalProgress {
    int needed = 0;     // goal items that win the level
    int marked = 0;     // removed by the rules
    int flown = 0;      // flights started
    int collected = 0;  // landed (or uncovered); never below 0
    // `marked` has reached `needed` (set once, kept): the launcher loads nothing more.
    bool allMarked = false;
    // `collected` has reached `needed` and the completion has started (set once, kept).
    bool completed = false;
};

// The goal item's look, from the configuration's entry for the level's goal key.
struct GoalLook {
    std::string picture;  // on the top panel
    float pictureScale = 0;
    float flightScale = 0;  // of a flying item, which ends at half of it
    std::string fly;        // movements of a flying item
    std::string collect;
    // Copied from the configuration, not used.
    float delay = 0.5f;
    std::string static_;
    std::string remove;
};

class HudGoals {
public:
    // The top panel ("main_goal"), the goal picture and the counter.
    void findWidgets(const engine::WidgetContainer* layout);
    // The level's goal kind, number and key: the look of its key and its flying armature.
    void load(const LevelData& level);

    // A bubble the rules remove (in its cell) that counts towards the goal.
    bool isGoalItem(const Bubble& bubble, const MapGrid& grid) const;
    // The rules removed a bubble: a goal item is marked.
    void mark(const Bubble& bubble, const MapGrid& grid);
    // Bottom-object goals: `collected` becomes the number of the level's objects whose cell is
    // empty now. False for the other kinds, which leave it alone.
    bool recount(const LevelData& level, const MapGrid& grid);
    // The level's bottom objects whose cell is empty now (objects outside the grid were never
    // laid: they do not count).
    static int uncoveredObjects(const LevelData& level, const MapGrid& grid);
    void collect(int n);
    // Bottom-object goals: a shot covered an object again. False for the other kinds.
    bool takeBack();

    void show() const;
    // The goal colour's mark over the goal picture, for the colour-blind mode; nothing for a goal
    // without a colour.
    void showSymbol(bool shown);
    // The size of the top panel; zero without one.
    engine::Size panelSize() const;
    // The goal picture's centre on the screen.
    engine::Vec2 targetPosition() const;

    GoalKind kind = GoalKind::BottomObjects;
    std::string armName;   // of a flying goal item: the catalogue's armature for the goal key
    int symbolColor = -1;  // the colour of a goal of coloured bubbles, else -1
    GoalLook look;
    GoalProgress progress;

private:
    engine::Widget* panel_ = nullptr;
    engine::PictureWidget* picture_ = nullptr;
    engine::Widget* counter_ = nullptr;
    engine::Armature* symbol_ = nullptr;  // a child of the goal picture, made when first shown
};

}  // namespace game
