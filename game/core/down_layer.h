#pragma once
// The bottom collector: five jars that catch the falling bubbles and the six furball slots
// above them. Each jar is an inner picture on a static body whose sensor scores a bubble that
// enters it, a rim picture on a static body that bubbles bounce on, and a "tube" armature that
// plays when the jar scores. Pictures and tubes are children of the map layer, so the frame
// step keeps the pictures at their bodies; the furballs are children of the collector, which
// stays at the map layer's origin.
//
// The jars, from left to right: green (200 points), purple (500), gold in the centre (1000),
// purple, green. Their places come from the pictures' widths, packed so that neighbours overlap
// by a fifth, on a bottom line half the green jar's height above 120.
//
// Random picks use the game's one random source: index trunc(r * n) of n candidates (0 when
// rounding gives n), and a percentage trunc(r * 100) from a fresh draw.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "game/core/collector.h"
#include "game/core/mao_qiu.h"

namespace game {

class MapLayer;

class DownLayer : public engine::Node, public Collector {
public:
    static constexpr int kJarCount = 5;

    // Null when `map` is null.
    static DownLayer* create(MapLayer* map);
    // Looks up the jars' pictures now, with the level's loading, so the frame that ends the
    // opening scroll and builds the collector reads no file.
    static void readAhead();
    virtual bool Init(MapLayer* map);
    // The jars' inner bodies with their tubes, and their rims.
    void initGatherBody();
    void initCollideBody();

    // Collector.
    void playTubeBall(int tag) override;
    void addMaoQiu() override;
    void deleteMaoQiu() override;
    // Drops the furball list's first contact when it pairs a bubble with a furball, so that the
    // furball pass of this frame never scores off a furball that is going.
    void removeMaoQiuCheck(MaoQiu* furball);

    float baseY() const { return baseY_; }
    // The furball in a slot (0 to 5), or none.
    MaoQiu* maoQiuAt(int slot) const;
    // The tube over the jar whose inner sensor has `tag`, or none.
    engine::Armature* tubeOf(int tag) const;

private:
    // Where the jars of the table stand, given the gold, purple and green widths.
    std::array<engine::Vec2, kJarCount> jarPositions(float goldWidth, float purpleWidth,
                                                     float greenWidth) const;
    // The furballs of a level, in slot order.
    std::vector<MaoQiu*> maoQiusAtLevel(int level) const;
    engine::Node* addJarPiece(const char* picture, int tag, int zOrder, const char* shape,
                              engine::Vec2 position);

    MapLayer* map_ = nullptr;
    b2World* world_ = nullptr;
    float baseY_ = 0;
    // In the order of the jar table: gold, purple left, green left, purple right, green right.
    std::array<engine::Vec2, kJarCount> jarPositions_{};
    std::array<engine::Armature*, kJarCount> tubes_{};
    std::array<MaoQiu*, MaoQiu::kSlotCount> maoQius_{};
};

}  // namespace game
