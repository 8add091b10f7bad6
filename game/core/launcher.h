#pragma once
// The launcher of a level: the bubble in the firing slot, the one waiting beside it, the
// next-bubble choice, the reload after a shot, the swap of the two, and the touches that aim and
// fire. The map layer owns it and forwards its own entry points here; it lives as long as the
// map layer, whose world, grid, aim guide and HUD it uses.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "game/core/grid.h"
#include "game/data/bubble_data.h"

namespace engine {
class Node;
}

namespace game {

class Bubble;
class MapLayer;

class Launcher {
public:
    explicit Launcher(MapLayer& map);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    void initReadyBubble();
    void createReadyBubble();
    void upReadyBubble(float dt);
    void exchangeReadyBubble();
    void upExchangeReadyBubble(float dt);
    void movecallBack(engine::Node* node);
    void moveEndcallBack(engine::Node* node);
    // The next-bubble choice: the pool's keys still hanging in the eight rows above the first
    // empty row, or the whole pool when none is. In pool order.
    std::vector<std::string> nextBubbleCandidates() const;
    // A uniform pick among the candidates; false (and a log line) when the pool is empty.
    bool chooseNextBubble(BUBBLE_DATA& out) const;

    Bubble* getShootingBubble() const { return shootingBubble_.get(); }
    void setShootingBubble(Bubble* bubble);
    Bubble* getReadyBubble() const { return readyBubble_.get(); }
    Bubble* getNextBubble() const { return nextBubble_.get(); }
    bool getLauncherBusy() const { return launcherBusy_; }
    bool getExchanging() const { return exchanging_; }
    bool getRefillPending() const { return refillPending_; }

    // Touches, in scene points.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

private:
    Bubble* loadReadyBubble(ReadySlot slot);
    void loadNextBubble();
    // The HUD has one shot left or none: slot 2 stays empty.
    bool atLastShot() const;
    void showOnGuide(Bubble* bubble);
    void aimAt(engine::Vec2 point);
    bool aimTooFlat(engine::Vec2 point) const;
    void fire(engine::Vec2 point);
    bool swapAllowed(engine::Vec2 point) const;
    void finishSwap();

    MapLayer& map_;
    // Held, so a launcher bubble that the rules remove never dangles here before its slot is
    // given a new one.
    engine::RefPtr<Bubble> shootingBubble_;
    engine::RefPtr<Bubble> readyBubble_;
    engine::RefPtr<Bubble> nextBubble_;
    bool launcherBusy_ = false;
    bool exchanging_ = false;
    bool refillPending_ = false;
};

}  // namespace game
