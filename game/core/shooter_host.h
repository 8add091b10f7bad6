#pragma once
// The application-wide services the shooter calls that live outside it: the saved progress
// (current level, tutorial flag), the global game state (wide-screen flag), the host bridge's
// analytics and the sound control. The application installs an implementation that forwards to
// `UserData`, `GlobalData`, `OpJni` and `SoundControl`; until one is installed every call is
// answered by the defaults below (level 1, narrow screen, no sound, no analytics).

#include <string>

namespace game {

class ShooterHost {
public:
    virtual ~ShooterHost() = default;

    // The installed host, or the defaults. Not owned; null goes back to the defaults.
    static ShooterHost& current();
    static void install(ShooterHost* host);

    // The level the player chose.
    virtual int currentLevel() const { return 1; }
    // The visible area is wider than the 720-point field, which is then centred.
    virtual bool isWideScreen() const { return false; }
    virtual void setTutorialEnded(bool ended) {}
    // An analytics event with one parameter.
    virtual void onEvent(const std::string& event, const std::string& key,
                         const std::string& value) {}
    // The analytics SDK's level start, with the level as decimal text.
    virtual void startLevel(const std::string& level) {}
    // A sound effect by logical name, and playing those queued during the frame.
    virtual void playEffect(const std::string& name, bool loop) {}
    virtual void upPlayEffect() {}
};

}  // namespace game
