/*
 * Keeps one process-wide record, built on first use, that the static methods append to, read and
 * reset.
 */
#include "sdk/umeng/stand_in_record.h"

#include <utility>

namespace umeng {
namespace {
struct Record {
    std::vector<std::string> calls;
    int mainloopCalls = 0;
    double mainloopSeconds = 0;
};
Record& record() {
    static Record shared;
    return shared;
}
}  // namespace

const std::vector<std::string>& StandInRecord::calls() {
    return record().calls;
}
int StandInRecord::mainloopCalls() {
    return record().mainloopCalls;
}
double StandInRecord::mainloopSeconds() {
    return record().mainloopSeconds;
}
void StandInRecord::clear() {
    // Assigning a fresh Record resets the list, count and sum together; a reference obtained
    // earlier from calls() stays valid and now sees an empty list.
    record() = Record{};
}

void StandInRecord::add(std::string call) {
    record().calls.push_back(std::move(call));
}
void StandInRecord::addMainloop(float dt) {
    ++record().mainloopCalls;
    record().mainloopSeconds += dt;
}
std::string StandInRecord::quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : "null";
}

}  // namespace umeng
