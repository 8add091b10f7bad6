#pragma once
// The analytics SDK's calls that the game makes. This is a stand-in of ours with the SDK's call
// surface: it records each call (umeng/stand_in_record.h) and sends nothing. The Android build
// imports the real SDK from "libmobclickcpp.so" instead.

namespace umeng {

class MobClickCpp {
public:
    // Starts the SDK with the application key and the distribution channel.
    static void doNotCallItFromYourCode(const char* appKey, const char* channelId);
    // Lets the SDK do its work; called every frame with the frame time.
    static void mainloop(float dt);
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    // Levels are named by text ("01", "12").
    static void startLevel(const char* level);
    static void finishLevel(const char* level);
    static void failLevel(const char* level);
    static void setUserLevel(int level);
};

}  // namespace umeng
