#pragma once
// The shots left: their number and the counter beside the launcher, whose colour and size
// follow the configuration's bands as the shots run down.

namespace engine {
class DigitLabel;
}

namespace game {

class MapLayer;

class HudShots {
public:
    // The counter, on the map layer at the launcher's spare slot.
    void createLabel(MapLayer* map);
    void show() const;
    // `n` shots fired (none, to redraw after shots were added): the counter, in the look of the
    // first band above the shots left; past every band it keeps its look.
    void reduce(int n);

    int left = 0;
    engine::DigitLabel* label = nullptr;
};

}  // namespace game
