#pragma once
// The numbers by which the physics world, the contact rules and the frame step recognise the
// objects of a level: tags of the nodes that bodies carry as user data, and the action tag of a
// ready bubble moving between launcher slots.

namespace game {

constexpr int kTagBubbleArmature = 8888;  // its parent node is the Bubble
constexpr int kTagCeiling = 9999;
constexpr int kTagWall = 65824;  // the markers carried by the two side-wall fixtures
constexpr int kTagFurball = 75682;
constexpr int kTagJarFirst = 50001;  // the jars' inner sensors, 50001 to 50005
constexpr int kTagJarLast = 50005;
constexpr int kTagCollectorFirst = 50011;  // the jars' rims, 50011 to 50015
constexpr int kTagCollectorLast = 50015;
constexpr int kTagRemovingBubble = 75687;  // a bubble whose removal animation has begun
constexpr int kTagGameScene = 41;
constexpr int kTagHud = 39;

// While a node runs an action with this tag, the frame step leaves its position alone.
constexpr int kActionTagReadyMove = 999999;

// Z-orders inside the map layer.
constexpr int kZMoveLayer = 2;
constexpr int kZBottomObject = 800;
constexpr int kZReadyBubble = 4999;
constexpr int kZBubbleLayer = 5000;

}  // namespace game
