#pragma once
// The level's tutorial overlay, which lives beside the HUD (`GuidUi`, which registers its
// factory): what it needs is read as a level with a tutorial starts, and it is shown over the
// HUD once the opening scroll is over. Without a factory a level's tutorial is logged and
// skipped.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <functional>

namespace engine {
class Node;
}

namespace game {

class HudGuide {
public:
    using Factory = std::function<engine::Node*()>;
    // `readAhead`, when given, runs as a level with a tutorial starts.
    static void setFactory(Factory factory, std::function<void()> readAhead);

    // A level starts: what its tutorial will need is read now.
    static void readAhead();
    // The opening scroll is over: the overlay over `hud`, when the level has a tutorial.
    static void show(engine::Node* hud);
};

}  // namespace game
