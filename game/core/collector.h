#pragma once
// The bottom collector as the rules and the HUD call it: `DownLayer` is the `Collector`, each
// `MaoQiu` a `Furball`. The map layer creates the collector when the opening scroll ends
// (`MapLayer::collector` is null before that).
//
// The rules call, after the world's step: `playTubeBall` in the gather pass for every falling
// bubble that entered a jar, `addMaoQiu` after a shot that cleared a group, `deleteMaoQiu` after
// one that cleared nothing, and, in the furball pass, `Furball::addScore` on the furball of the
// furball list's first contact. The HUD's furball skill calls `addMaoQiu` twice.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/scene/node.h"
#include "game/core/world_tags.h"

namespace game {

class Bubble;

class Collector {
public:
    // A falling bubble entered the jar whose inner sensor carries `tag` (50001 to 50005): the
    // drop sound, the jar's tube and its points. Any other tag only plays the sound.
    virtual void playTubeBall(int tag) = 0;
    // A new blue furball in a free slot, or one grown when all six slots are taken.
    virtual void addMaoQiu() = 0;
    // One furball less: a red one first, then yellow, then blue.
    virtual void deleteMaoQiu() = 0;

protected:
    ~Collector() = default;
};

class Furball {
public:
    // A bubble bounced off this furball: it scores more with every furball it has bounced off.
    virtual void addScore(Bubble* bubble) = 0;

    // The furball of a furball's body node (tag 75682), or none for any other node.
    static Furball* ofNode(engine::Node* node) {
        if (!node || node->tag() != kTagFurball) return nullptr;
        return dynamic_cast<Furball*>(node->parent());
    }

protected:
    ~Furball() = default;
};

}  // namespace game
