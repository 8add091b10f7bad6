#pragma once
// How the screens and dialogs outside a level talk to the root scene: they hand it a tag, and it
// opens, closes or replaces screens (game/app/main_scene.h holds the routing table). The tags are
// shared by the screens that send them and the root scene that acts on them.

namespace engine {
class Node;
}

namespace game {

class UiDelegate {
public:
    // A screen or dialog reports a button or its own closing; `node` is the reporting screen.
    virtual void removeThisNode(int tag, engine::Node* node) = 0;
    // The video loading overlay asks for the video failure dialog.
    virtual void addVideoLoadFailLayer() = 0;

protected:
    ~UiDelegate() = default;
};

// The tags handed to `removeThisNode`.
namespace ui_tag {
constexpr int kPlay = 19991;            // title screen: play
constexpr int kSettings = 19992;        // a settings button
constexpr int kLike = 19993;            // title screen: the store page
constexpr int kShare = 19995;           // title screen: share
constexpr int kVideoRequest = 19996;    // play a rewarded video
constexpr int kMusicBox = 19997;        // title screen: the music check box
constexpr int kSoundBox = 19998;        // title screen: the sound-effects check box
constexpr int kColorBlindBox = 19999;   // title screen: the colour-blind check box
constexpr int kIconClick = 199981;      // the host's promotional icon
constexpr int kSettingsClosed = 2031;   // settings dialog closed
constexpr int kMapBack = 1981;          // level map: back to the title screen
constexpr int kMapCoins = 1982;         // level map: the coin shop
constexpr int kShopClosed = 2041;       // coin shop closed
constexpr int kMapFreeCoins = 199982;   // level map: the free-coins dialog
constexpr int kFreeCoinsClosed = 3003;  // free-coins dialog closed
constexpr int kVideoButton = 3001;      // the video button: the video loading overlay
constexpr int kVideoFailClosed = 3005;  // video failure dialog closed
constexpr int kIcon = 1983;             // the icon
}  // namespace ui_tag

// Node tags by which the screens find each other.
namespace screen_tag {
constexpr int kMainScene = 42;        // the root scene's layer
constexpr int kLevelMap = 40;         // LevelShooterLayer
constexpr int kLoadingScreen = 2233;  // the root scene's loading picture
constexpr int kGiftBox = 111;         // on the running scene
}  // namespace screen_tag

}  // namespace game
