/*
 * Each SDK call is turned into a text that looks like the call itself and added to StandInRecord,
 * in the order the calls are made. A level of 12 is recorded as "setUserLevel(12)".
 */
#include "sdk/umeng/mob_click_cpp.h"

#include <string>

#include "sdk/umeng/stand_in_record.h"

namespace umeng {
namespace {
// Shared by the level calls, which differ only in the function name.
void recordText(const char* function, const char* text) {
    StandInRecord::add(std::string(function) + "(" + StandInRecord::quoted(text) + ")");
}
}  // namespace

void MobClickCpp::doNotCallItFromYourCode(const char* appKey, const char* channelId) {
    StandInRecord::add("doNotCallItFromYourCode(" + StandInRecord::quoted(appKey) + ", " +
                       StandInRecord::quoted(channelId) + ")");
}
// The frame time goes to a separate entry point of the record, so the per-frame calls do not each
// build a text here.
void MobClickCpp::mainloop(float dt) {
    StandInRecord::addMainloop(dt);
}
void MobClickCpp::applicationDidEnterBackground() {
    StandInRecord::add("applicationDidEnterBackground()");
}
void MobClickCpp::applicationWillEnterForeground() {
    StandInRecord::add("applicationWillEnterForeground()");
}
void MobClickCpp::startLevel(const char* level) {
    recordText("startLevel", level);
}
void MobClickCpp::finishLevel(const char* level) {
    recordText("finishLevel", level);
}
void MobClickCpp::failLevel(const char* level) {
    recordText("failLevel", level);
}
void MobClickCpp::setUserLevel(int level) {
    StandInRecord::add("setUserLevel(" + std::to_string(level) + ")");
}

}  // namespace umeng
