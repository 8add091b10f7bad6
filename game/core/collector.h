#pragma once
// What the rules ask of the bottom collector (`DownLayer`) and of one of its furballs (`MaoQiu`).
// The collector is the node that the map layer's collector factory makes; the rules reach it as
// `dynamic_cast<Collector*>(MapLayer::downLayer())` and a furball as the parent of the node that
// its body carries (tag 75682). Without a collector the rules score nothing at the bottom.

namespace game {

class Bubble;

class Collector {
public:
    // A falling bubble entered the jar whose inner body carries this tag (50001 to 50005).
    virtual void playTubeBall(int tag) = 0;
    // After a shot that cleared a group: a furball appears or grows.
    virtual void addMaoQiu() = 0;
    // After a shot that cleared nothing: a furball goes.
    virtual void deleteMaoQiu() = 0;

protected:
    ~Collector() = default;
};

class Furball {
public:
    // A falling bubble bounced off this furball.
    virtual void addScore(Bubble* bubble) = 0;

protected:
    ~Furball() = default;
};

}  // namespace game
