#pragma once
// What a running board says of itself, read without changing it (the simulator and the tests
// wait for rest before a tap).
//
// The board is at rest when the launcher is loaded and not busy, the map is not scrolling, and
// no bubble is flagged as moving, waiting for its removal, removing or falling, nor is any in
// its removal animation.

#include <functional>

namespace game {

class Bubble;
class MapLayer;

// Every bubble of the field: the grid's and those leaving it (children of the bubble layer),
// then the launcher's and any in flight (children of the map layer).
void ForEachBubble(const MapLayer& map, const std::function<void(const Bubble&)>& visit);

// A bubble sits in the firing slot, ready to fire at the next tap.
bool LauncherLoaded(const MapLayer& map);

bool BoardAtRest(const MapLayer& map);

}  // namespace game
