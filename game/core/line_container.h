#pragma once
// The aim guide on screen: 21 dot pictures that the map layer switches on while the player
// aims, recomputed every frame (game/core/aim_guide.h has the path itself). The dots are
// children of the map layer, not of the guide, so they scroll and sort with the field.
//
// What the guide needs of the map layer is the small AimGuideHost interface below, so the guide
// stands on its own; the map layer implements it.

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/picture_node.h"
#include "game/core/free_point_index.h"
#include "game/core/grid.h"

namespace game {

class MapGrid;

class AimGuideHost : public ObstacleSource {
public:
    // The node the dots are added to (the map layer itself), at z-order 0.
    virtual engine::Node* guideDotParent() = 0;
    // Where the guide starts: the firing slot.
    virtual engine::Vec2 getReadyPos(ReadySlot slot) const = 0;
    // Visible height - height of the HUD's top panel - 35: the guide ends above it.
    virtual float guideTopLimit() const = 0;
    // The bubble in the firing slot is a fireball.
    virtual bool isFireballReady() const = 0;
    virtual const MapGrid& mapGrid() const = 0;

protected:
    ~AimGuideHost() = default;
};

class LineContainer : public engine::Node {
public:
    static constexpr const char* kDefaultDot = "Dots/hong.png";

    static LineContainer* create() { return engine::make<LineContainer>(); }

    virtual engine::Vec2 getBallPoint() const { return ballPoint_; }
    virtual void setBallPoint(engine::Vec2 point) { ballPoint_ = point; }
    virtual engine::Vec2 getCuePoint() const { return cuePoint_; }
    virtual void setCuePoint(engine::Vec2 point) { cuePoint_ = point; }
    virtual bool getDrawing() const { return drawing_; }
    virtual void setDrawing(bool drawing) { drawing_ = drawing; }

    // Keeps the host and gives it the 21 dots in the default picture.
    void SetMapLayer(AimGuideHost* host);
    // Switches the guide off and re-creates the dots in the look of the bubble now in the firing
    // slot: "Dots/<armName>.png" ("Dots/<armName>_symbol.png", the colour's mark, while the
    // colour-blind mode is on), or the default dot for a rainbow, bomb or fireball (`skillShot`).
    void changeColor(const std::string& armName, bool skillShot);
    // The dots of the same bubble with or without the colour-blind mark, at once.
    void showSymbols(bool shown);
    // The frame step.
    void upLine();
    // The displayed position of dot i.
    engine::Vec2 getLinePos(int i) const;

    int phase() const { return phase_; }
    engine::PictureNode* dot(int i) const { return dots_[i].get(); }
    std::size_t dotCount() const { return dots_.size(); }

private:
    void createDots(const std::string& picture);
    void removeDots();
    // Dots in the look of the firing slot's bubble, as changeColor set it.
    void showLook();

    AimGuideHost* host_ = nullptr;
    engine::Vec2 ballPoint_;
    engine::Vec2 cuePoint_;
    bool drawing_ = false;
    int phase_ = 0;
    std::string armName_;  // of the bubble in the firing slot; empty for a skill shot
    bool symbols_ = false;
    // Retained so a dot never dangles here if the map layer lets it go first. The guide never
    // takes them off the map layer when it ends: they go with the map layer, which may be
    // mid-destruction at that moment.
    std::vector<engine::RefPtr<engine::PictureNode>> dots_;
    FreePointIndex freePoints_;  // kept between frames to keep its storage
};

}  // namespace game
