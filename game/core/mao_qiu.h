#pragma once
// One furball of the bottom collector: a static round body in one of six fixed slots that
// falling bubbles bounce off, drawn by an armature that shows its level: 1 blue
// ("maoqiu_lan"), 2 yellow ("maoqiu_huang"), 3 red ("maoqiu_hong").
//
// The furball node stays at the collector's origin; its `holder` (tag 75682, the body's user
// data) is kept at the body by the map layer's frame step and carries the armature. Every
// movement played ends in the armature's "_Static" loop, except the removal, whose end takes the
// furball away.
//
// The body is destroyed by `removeMaoQiu` (through `removeBody`) and otherwise goes with the
// world; the furball never reaches for the world when it is destroyed.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <box2d/box2d.h>

#include <string>

#include "engine/armature/armature.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "game/core/collector.h"

namespace game {

class MapLayer;

class MaoQiu : public engine::Node, public Furball {
public:
    static constexpr int kSlotCount = 6;
    static constexpr float kBodyRadius = 0.375f;  // metres: 12 points

    // Where slot 0 to 5 stands, in map-layer points.
    static engine::Vec2 slotPosition(int slot);

    // A blue furball in the slot; null for a slot outside 0 to 5 or without a map.
    static MaoQiu* create(int slot, MapLayer* map);
    virtual bool init(int slot, MapLayer* map);

    // Furball: points by level and the rules' combo count, times the bubble's bounce count k,
    // doubled from the fourth bounce on.
    void addScore(Bubble* bubble) override;

    // Blue to yellow, yellow to red; nothing for red.
    void addLevel();
    // Red at once ("Add02" from blue, "Add" from yellow).
    void changeToHong();
    // The body goes now; the furball leaves its parent when "_Remove" has played.
    void removeMaoQiu();
    void playHit();
    // Plays "<armature>_<name>", then the armature's "_Static".
    void playArmature(const std::string& name);
    // Destroys the body's joints and the body; without a body the furball leaves its parent.
    void removeBody();

    int getlevel() const { return level_; }
    void setlevel(int level) { level_ = level; }
    int slot() const { return slot_; }
    engine::Node* holder() const { return holder_; }
    engine::Armature* armature() const { return armature_; }
    b2Body* body() const { return body_; }

private:
    void createBody();
    void setArmature(const std::string& name);

    int level_ = 1;
    int slot_ = 0;
    engine::Node* holder_ = nullptr;
    engine::Armature* armature_ = nullptr;
    b2Body* body_ = nullptr;
    MapLayer* map_ = nullptr;
    b2World* world_ = nullptr;
};

}  // namespace game
