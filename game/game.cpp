// The game library's anchor: the game's folders fill it as they arrive.
namespace game {
const char* name() { return "bubble-shooter core"; }
}  // namespace game
