/*
 * Holds typed settings in memory as text and carries them to and from one JSON file. Loading fills
 * the map from the main file, or from the backup when that is not good; getters read the map
 * alone, and setters mark it changed when an entry differs. A flush makes the folder, takes the
 * lock, looks again at the file on disk to back it up or set it aside, then encodes the whole map
 * and replaces the file. Batches hold flushes back through a shared depth counter. No mutex guards
 * this state, so calls must not overlap between threads.
 */
#include "engine/platform/settings_store.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/log.h"
#include "engine/base/regular_file.h"
#include "engine/platform/settings_file.h"

// The file is a JSON object of typed entries, for example
//   {"version":1,"entries":{"level":{"int":3},"music":{"bool":true},"name":{"string":"MTIz"}}}
// so that a value reads back with the type it was written with. Every build so far wrote
// version 1; the reader does not look at the number.

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME, the path starts at the
// current folder.
std::string defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/bubble-core";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/bubble-core";
}

// Nine significant digits are enough to get the same float back: 0.1f becomes "0.100000001", which
// reads as 0.1f again.
std::string floatText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Indexed by the Type enum without a check, so the order must follow it. The names are also the
// tags `parse` looks for, and changing one makes existing entries unreadable.
const char* typeName(int type) {
    static const char* names[] = {"string", "bool", "int", "float"};
    return names[type];
}

}  // namespace

// The store is built on first use, so the first call reads the disk.
SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : folder_(defaultFolder()) {
    load();
}

// An open batch stays open across the switch, and a flush already waiting in it will write to the
// new folder.
void SettingsStore::setDataFolder(const std::string& folder) {
    folder_ = folder;
    load();
}

std::string SettingsStore::filePath() const {
    return folder_ + "/" + kFileName;
}

std::string SettingsStore::backupPath() const {
    return filePath() + ".bak";
}

// Returns false before touching `into`, or true with every entry that could be read. One bad entry
// is counted and passed over without costing the others. When a key occurs twice, the later
// readable entry wins.
bool SettingsStore::parse(const std::string& text, Values& into, int& skipped) {
    skipped = 0;
    rapidjson::Document doc;
    // The iterative parser keeps its stack on the heap, so deeply nested damaged text cannot
    // exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    const auto entries = doc.FindMember("entries");
    if (entries == doc.MemberEnd() || !entries->value.IsObject()) return false;
    for (const auto& entry : entries->value.GetObject()) {
        const rapidjson::Value& box = entry.value;
        // A box holds exactly one member, its type tag and value, as in {"int":3}.
        bool ok = box.IsObject() && box.MemberCount() == 1;
        if (ok) {
            const std::string type = box.MemberBegin()->name.GetString();
            const rapidjson::Value& v = box.MemberBegin()->value;
            // Taking the length along keeps keys that contain a zero byte whole; the string values
            // below do the same.
            std::string key(entry.name.GetString(), entry.name.GetStringLength());
            if (type == "string" && v.IsString()) {
                into[key] = {Type::String, std::string(v.GetString(), v.GetStringLength())};
            } else if (type == "bool" && v.IsBool()) {
                into[key] = {Type::Bool, v.GetBool() ? "1" : "0"};
            } else if (type == "int" && v.IsInt()) {
                // IsInt is strict: 3.5 or a number beyond the int range under "int" counts as
                // damaged. A "float" entry may hold a whole number.
                into[key] = {Type::Int, std::to_string(v.GetInt())};
            } else if (type == "float" && v.IsNumber()) {
                into[key] = {Type::Float, floatText(v.GetDouble())};
            } else {
                ok = false;
            }
        }
        if (!ok) ++skipped;
    }
    return true;
}

SettingsStore::FileState SettingsStore::readFile(const std::string& path, Values& into,
                                                 std::string& why) {
    std::string text;
    switch (readRegularFile(path, kMaxFileBytes, text, why)) {
        case FileReadStatus::Missing:
            return FileState::Missing;
        case FileReadStatus::Read:
            break;
        default:
            return FileState::Unusable;
    }
    // Parsing goes into a local map, so `into` changes only when the result is Good.
    Values read;
    int skipped = 0;
    if (!parse(text, read, skipped)) {
        why = "damaged";
        return FileState::Unusable;
    }
    // Such a file still counts as Good and is used. The next save that writes parses it again,
    // sees the skipped entries and keeps it as a damaged copy.
    if (skipped > 0) {
        Log::write("settings: \"%s\": %d damaged entries skipped", path.c_str(), skipped);
    }
    into = std::move(read);
    return FileState::Good;
}

void SettingsStore::load() {
    values_.clear();
    savingFails_ = false;
    lastFailure_.clear();
    std::string why;
    const FileState main = readFile(filePath(), values_, why);
    // Stays true even when the backup supplies the values, so the next flush writes the main file
    // again without any setter being called.
    changed_ = main != FileState::Good;  // a file to write anew, or the first one
    if (main == FileState::Good) return;
    if (main == FileState::Unusable) {
        Log::write("settings: \"%s\" cannot be read (%s)", filePath().c_str(), why.c_str());
    }
    std::string backupWhy;
    if (readFile(backupPath(), values_, backupWhy) == FileState::Good) {
        Log::write("settings: starting from the backup \"%s\"", backupPath().c_str());
    } else if (main == FileState::Unusable) {
        // The file stays on disk as it is; the next flush keeps it as a damaged copy.
        Log::write("settings: starting from empty settings");
    }
}

// Only string entries answer here: an int 3 gives the fallback, not "3". Looking up a missing key
// does not create it.
std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == Type::String ? it->second.text : fallback;
}

// Numbers convert, with zero as false and the rest as true: an int 2 or a float 0.5 reads as true.
// A string entry gives the fallback, as in the other numeric getters.
bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type == Type::String) return fallback;
    return std::strtod(it->second.text.c_str(), nullptr) != 0;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type == Type::String) return fallback;
    return static_cast<int>(std::strtol(it->second.text.c_str(), nullptr, 10));
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type == Type::String) return fallback;
    return std::strtof(it->second.text.c_str(), nullptr);
}

bool SettingsStore::contains(const std::string& key) const {
    return values_.count(key) > 0;
}

// Writing an equal value leaves `changed_` alone, so the next flush can skip the disk. The type
// counts too: int 1 over bool true, both stored as "1", is a change.
void SettingsStore::put(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second.type == value.type && it->second.text == value.text) {
        return;
    }
    values_[key] = std::move(value);
    changed_ = true;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    put(key, {Type::String, value});
}
void SettingsStore::setBool(const std::string& key, bool value) {
    put(key, {Type::Bool, value ? "1" : "0"});
}
void SettingsStore::setInt(const std::string& key, int value) {
    put(key, {Type::Int, std::to_string(value)});
}
void SettingsStore::setFloat(const std::string& key, float value) {
    // One such value in the map would make the JSON writer fail, and with it every save of all the
    // other entries.
    if (!std::isfinite(value)) {
        Log::write("settings: \"%s\" not set: %f is not a number a settings file can hold",
                   key.c_str(), value);
        return;
    }
    put(key, {Type::Float, floatText(value)});
}
void SettingsStore::remove(const std::string& key) {
    if (values_.erase(key) != 0) changed_ = true;
}

// Each entry becomes a key with a one-member object: {Int, "3"} under "level" is written as
// "level":{"int":3}, the shape `parse` expects. `written` carries the first refusal to the end.
// The map is sorted, so equal settings give equal bytes.
bool SettingsStore::encode(std::string& bytes, std::string& failure) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    bool written = out.StartObject() && out.Key("version") && out.Int(1) && out.Key("entries") &&
                   out.StartObject();
    for (auto it = values_.begin(); written && it != values_.end(); ++it) {
        const std::string& key = it->first;
        const Value& value = it->second;
        written = out.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size())) &&
                  out.StartObject() && out.Key(typeName(static_cast<int>(value.type)));
        switch (value.type) {
            case Type::String:
                written =
                    written && out.String(value.text.c_str(),
                                          static_cast<rapidjson::SizeType>(value.text.size()));
                break;
            case Type::Bool:
                written = written && out.Bool(value.text == "1");
                break;
            case Type::Int:
                written = written && out.Int(std::atoi(value.text.c_str()));
                break;
            case Type::Float:
                // Parsing the short text gives a double that prints briefly; widening the float
                // itself would bring out digits that mean nothing.
                written = written && out.Double(std::strtod(value.text.c_str(), nullptr));
                break;
        }
        written = written && out.EndObject();
    }
    if (!(written && out.EndObject() && out.EndObject())) {
        failure = "a value JSON cannot hold";
        return false;
    }
    bytes.assign(buffer.GetString(), buffer.GetSize());
    // The reader applies the same cap, so a larger file would be refused at the next load.
    if (bytes.size() > kMaxFileBytes) {
        failure = std::to_string(bytes.size()) + " bytes of settings, above the cap of " +
                  std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    return true;
}

bool SettingsStore::flush() {
    // True here means only that the flush is noted; the write and its outcome come when the
    // outermost batch ends.
    if (batchDepth_ > 0) {
        flushWaits_ = true;
        return true;
    }
    if (!changed_) return true;
    std::string failure;
    if (!makeSettingsFolder(folder_, failure)) return reportFlush(false, failure);
    // The folder must exist by now, because the lock file lies in it. The lock is held until this
    // function returns, so it covers the whole save. If it was not taken, `failure` already says
    // why.
    SettingsFolderLock lock(filePath() + ".lock", failure);
    return reportFlush(lock.held() && saveUnderLock(failure), failure);
}

// Runs only with the lock held. The contents found on disk are never merged into the map: they
// become the backup or a damaged copy, and the map replaces them.
bool SettingsStore::saveUnderLock(std::string& failure) {
    const std::string path = filePath();
    removeLeftoverTemporaries(folder_, kFileName);
    // What is on disk now may be damaged since it was read: look before replacing it.
    std::string onDisk, why;
    const FileReadStatus status = readRegularFile(path, kMaxFileBytes, onDisk, why);
    Values scratch;
    int skipped = 0;
    // Only a file without a single skipped entry may become the backup, so a partly damaged one
    // cannot push out the last good copy. When the main file is missing, the backup is left
    // untouched.
    if (status == FileReadStatus::Read && parse(onDisk, scratch, skipped) && skipped == 0) {
        if (!refreshBackup(folder_, path, backupPath(), onDisk, failure)) return false;
    } else if (status != FileReadStatus::Missing && status != FileReadStatus::NotRegular) {
        // Damaged, too large or unreadable, but a file: it may hold progress a later build
        // could read, so it is kept, never overwritten.
        std::string copy;
        if (!keepDamagedCopy(path, kMaxDamagedCopies, copy, failure)) return false;
        Log::write("settings: the unreadable \"%s\" is kept as \"%s\"", path.c_str(), copy.c_str());
    }
    std::string bytes;
    return encode(bytes, failure) && replaceFileAtomically(folder_, path, bytes, failure);
}

// Batches act on the shared store, whichever code opens them.
SettingsStore::Batch::Batch() {
    ++shared().batchDepth_;
}

SettingsStore::Batch::~Batch() {
    SettingsStore& store = shared();
    // With two nested batches the inner end takes the depth from 2 to 1 and returns; the outer one
    // reaches 0 and writes, if a flush was asked for. The depth has to drop first, or `flush`
    // would only note itself again.
    if (--store.batchDepth_ > 0 || !store.flushWaits_) return;
    store.flushWaits_ = false;
    // The result has nowhere to go from a destructor; `savingFails` tells the outcome afterwards.
    store.flush();
}

// A failure leaves `changed_` set, so the next flush tries again even if no setting has changed.
// Repeats of the same text are not logged; a success clears the text, so the same fault is logged
// again if it returns later.
bool SettingsStore::reportFlush(bool saved, const std::string& failure) {
    if (saved) {
        changed_ = false;
        if (savingFails_) Log::write("settings: saving to \"%s\" works again", filePath().c_str());
        savingFails_ = false;
        lastFailure_.clear();
        return true;
    }
    if (failure != lastFailure_) {
        Log::write("settings: cannot save \"%s\" (%s); the file on disk stays as it was",
                   filePath().c_str(), failure.c_str());
    }
    savingFails_ = true;
    lastFailure_ = failure;
    return false;
}

}  // namespace engine
