#pragma once
// The points a shot and a fall score. A removed bubble's points are then multiplied by the
// combo and the double-score skill; a jar's and a furball's are not.

namespace game::points {

// A bubble the rules remove, by its kind; the other kinds score nothing.
constexpr int kOrdinaryBubble = 5;
constexpr int kAirBubble = 20;
constexpr int kBlackHole = 300;

// A falling bubble dropping into a jar, by the jar's colour.
constexpr int kGoldJar = 1000;
constexpr int kPurpleJar = 500;
constexpr int kGreenJar = 200;

// One bounce off a furball of level 1, 2 or 3, before the bounce count multiplies it; a combo
// of at least `kFurballComboFrom` scores the larger points.
struct FurballBounce {
    int plain;
    int combo;
};
constexpr FurballBounce kFurballBounce[] = {{10, 25}, {25, 50}, {50, 100}};
constexpr int kFurballComboFrom = 5;

}  // namespace game::points
