/*
 * Holds the settings in memory as typed text and moves them to and from one JSON file. load fills
 * values_ from the main file, or from the backup with the main file's readable entries laid over
 * it; getters convert the stored text, and put raises changed_ when a setter alters something.
 * Both flushes end in save, which takes the folder lock before saveUnderLock keeps damaged files,
 * refreshes the backup and replaces the main file. reportFlush lowers changed_ after success
 * alone, so a failed save stays due. owedCopies_ carries paths from reading to saving: those files
 * are kept before being overwritten.
 */
#include "engine/platform/settings_store.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/log.h"
#include "engine/base/regular_file.h"
#include "engine/platform/settings_file.h"

// The file's format and its reading: engine/platform/settings_text.h.

namespace engine {
namespace {

// The backup and the lock file add their endings to this name (settings.json.bak,
// settings.json.lock), so changing it cuts the store off from the files already on disk.
constexpr const char* kFileName = "settings.json";

// An empty variable counts as unset: an empty XDG_DATA_HOME would otherwise put the folder at the
// root, as "/bubble-core". With neither variable set the result is ./.local/share/bubble-core,
// relative to the working directory.
std::string defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/bubble-core";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/bubble-core";
}

// The index is an entry's type cast to int, so the order here must follow that enum; getString
// also counts on 2 being "int". encode writes these names into the file and the reader matches
// them literally, so renaming one makes existing entries unreadable.
const char* typeName(int type) {
    static const char* names[] = {"string", "bool", "int", "float"};
    return names[type];
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : folder_(defaultFolder()) {
    load();
}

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

std::string SettingsStore::lockPath() const {
    return filePath() + ".lock";
}

SettingsStore::FileRead SettingsStore::readFile(const std::string& path) {
    FileRead read;
    std::string text;
    switch (readRegularFile(path, kMaxFileBytes, text, read.why)) {
        // The default state of FileRead is Missing, so nothing needs setting here.
        case FileReadStatus::Missing:
            return read;
        case FileReadStatus::Read:
            break;
        // The file was refused before parsing: parsed stays false and why holds the reason that
        // readRegularFile gave.
        default:
            read.state = FileState::Damaged;
            return read;
    }
    SettingsText parsed = ReadSettingsText(text);
    read.state = parsed.whole() ? FileState::Whole : FileState::Damaged;
    read.entries = std::move(parsed.entries);
    read.why = parsed.damage;
    read.parsed = true;
    read.lost = parsed.lost;
    return read;
}

// Must run before load moves the entries out of `read`, as the log line counts them. The path is
// only noted as owed here; the copy itself is made by saveUnderLock, under the lock.
void SettingsStore::reportDamagedFile(const std::string& path, const FileRead& read) {
    if (read.parsed) {
        Log::write("settings: \"%s\" cannot be read whole (%s): %zu entries read back, %d lost",
                   path.c_str(), read.why.c_str(), read.entries.size(), read.lost);
    } else {
        Log::write("settings: \"%s\" cannot be read (%s)", path.c_str(), read.why.c_str());
    }
    owedCopies_.insert(path);
}

void SettingsStore::load() {
    values_.clear();
    // What was logged, owed or waited for belongs to the previous reading. Kept over a change of
    // folder, it would silence a new failure or copy files of the old folder.
    savingFails_ = false;
    lastFailure_.clear();
    lastBackupFailure_.clear();
    sources_.clear();
    owedCopies_.clear();
    reportedKeys_.clear();
    lockBusy_ = false;
    FileRead main = readFile(filePath());
    // With no file at all this is true as well, so the first flush creates one even if no setter
    // was called.
    changed_ = main.state != FileState::Whole;  // a file to write anew, or the first one
    if (main.state == FileState::Whole) {
        values_ = std::move(main.entries);
        sources_ = {filePath()};
        return;
    }
    // The backup is looked at only when the main file is missing or damaged; damage in it goes
    // unnoticed here while the main file is whole.
    FileRead backup = readFile(backupPath());
    if (main.state == FileState::Missing && backup.state == FileState::Missing) return;
    if (main.state == FileState::Damaged) reportDamagedFile(filePath(), main);
    if (backup.state == FileState::Damaged) reportDamagedFile(backupPath(), backup);
    // Only files that gave entries count as sources. If a getter later finds an entry of the wrong
    // type, these are the files to be kept, since the entry may have come from either of them.
    if (!backup.entries.empty()) sources_.push_back(backupPath());
    if (!main.entries.empty()) sources_.push_back(filePath());
    // The damaged file is newer than its backup: what is whole in it wins.
    const std::size_t readBack = main.entries.size();
    // With a backup of {a:1, b:2} and a damaged main file that still yields {a:3}, the result is
    // {a:3, b:2}: b survives from the older file and a has its latest value.
    values_ = std::move(backup.entries);
    for (auto& entry : main.entries) values_[entry.first] = std::move(entry.second);
    if (backup.state == FileState::Whole) {
        Log::write("settings: starting from the backup \"%s\"%s", backupPath().c_str(),
                   readBack > 0 ? ", under the entries read back" : "");
    } else if (values_.empty()) {
        // What stands on disk stays as it is; the next flush keeps it as a damaged copy.
        Log::write("settings: starting from empty settings");
    } else {
        Log::write("settings: starting from the %zu entries read back", values_.size());
    }
}

const SettingsStore::Value* SettingsStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

SettingsStore::EntryType SettingsStore::entryType(const std::string& key) const {
    const Value* value = find(key);
    if (!value) return EntryType::Absent;
    switch (value->type) {
        case Type::String:
            return EntryType::String;
        case Type::Bool:
            return EntryType::Bool;
        case Type::Int:
            return EntryType::Int;
        case Type::Float:
            break;
    }
    return EntryType::Float;
}

// The insert doubles as the test for a repeat, so a getter called at every frame logs its key
// once. changed_ is left alone: the copies are made by the next save that has something to write,
// not by this report. It is const because getters call it, hence the mutable sets.
void SettingsStore::reportDamagedEntry(const std::string& key, const std::string& what) const {
    if (!reportedKeys_.insert(key).second) return;
    Log::write("settings: \"%.64s\" %s; the file is kept as a damaged copy at the next save",
               key.c_str(), what.c_str());
    owedCopies_.insert(sources_.begin(), sources_.end());
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    const Value* value = find(key);
    if (!value) return fallback;
    if (value->type == Type::String) return value->text;
    const int type = static_cast<int>(value->type);
    reportDamagedEntry(key, std::string(type == 2 ? "is an " : "is a ") + typeName(type) +
                                " entry, read as a string");
    return fallback;
}

// The entry as a number, or null (reported) for a string.
const SettingsStore::Value* SettingsStore::findNumber(const std::string& key) const {
    const Value* value = find(key);
    if (value && value->type == Type::String) {
        reportDamagedEntry(key, "is a string entry, read as a number");
        return nullptr;
    }
    return value;
}

// Any number other than zero is true, so an int entry of 5 or a float entry of 0.5 reads as true.
bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    const Value* value = findNumber(key);
    return value ? std::strtod(value->text.c_str(), nullptr) != 0 : fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    const Value* value = findNumber(key);
    if (!value) return fallback;
    const double number = std::strtod(value->text.c_str(), nullptr);  // a float entry too
    // The range is checked before the cast because casting a double that int cannot hold is
    // undefined. A float entry of 2.7 gives 2, cut toward zero; 3000000000 gives the fallback.
    return number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : fallback;
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    const Value* value = findNumber(key);
    return value ? std::strtof(value->text.c_str(), nullptr) : fallback;
}

bool SettingsStore::contains(const std::string& key) const {
    return values_.count(key) > 0;
}

// Setting an equal value leaves changed_ as it is, so a setter called repeatedly with the same
// value causes no disk writes. Type and text are both compared: the int 1 and the bool true share
// the text "1" but are different entries.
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
    if (!std::isfinite(value)) {
        Log::write("settings: \"%s\" not set: %f is not a number a settings file can hold",
                   key.c_str(), value);
        return;
    }
    put(key, {Type::Float, SettingsFloatText(value)});
}
void SettingsStore::remove(const std::string& key) {
    if (values_.erase(key) != 0) changed_ = true;
}

// Builds the whole file in memory, so a value or size that cannot be saved is found before the
// file is replaced. A float entry "volume" of 0.5 becomes
// {"version":1,"entries":{"volume":{"float":0.5}}}. `bytes` is for use only when this returns
// true.
bool SettingsStore::encode(std::string& bytes, std::string& failure) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    bool written = out.StartObject() && out.Key("version") && out.Int(1) && out.Key("entries") &&
                   out.StartObject();
    for (auto it = values_.begin(); written && it != values_.end(); ++it) {
        const std::string& key = it->first;
        const Value& value = it->second;
        // The length is passed because a key or a string may hold a zero character, which would
        // end it early as a C string.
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
    // Reading applies the same cap, so a larger file would be written now and refused at the next
    // start.
    if (bytes.size() > kMaxFileBytes) {
        failure = std::to_string(bytes.size()) + " bytes of settings, above the cap of " +
                  std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    return true;
}

bool SettingsStore::flush() {
    return save(false);
}

bool SettingsStore::flushBeforeExit() {
    return save(true);
}

bool SettingsStore::save(bool waitForLock) {
    if (batchDepth_ > 0) {
        // True here means accepted, not written: the outermost Batch makes the write when it ends.
        flushWaits_ = true;
        return true;
    }
    if (!changed_) return true;
    std::string failure;
    if (!makeSettingsFolder(folder_, failure)) return reportFlush(false, failure);
    // The lock lives until this function returns, so it covers the look at the disk, the copies
    // and the rename as one step towards other processes that take it.
    SettingsFolderLock lock(
        lockPath(), waitForLock ? SettingsFolderLock::Wait::Bounded : SettingsFolderLock::Wait::No,
        failure);
    if (!lock.movedAsideTo().empty()) {
        Log::write("settings: \"%s\" was not a regular file; moved aside as \"%s\"",
                   lockPath().c_str(), lock.movedAsideTo().c_str());
    }
    // Asked before held(), which is false in this case too: a busy lock gets patience, while a
    // lock that failed otherwise is reported at once.
    if (lock.busy()) return lockIsBusy(failure);
    lockBusy_ = false;
    // reportFlush takes `failure` by reference, so it sees the text that saveUnderLock writes,
    // whichever argument is evaluated first.
    return reportFlush(lock.held() && saveUnderLock(failure), failure);
}

// Another process is saving: this save waits for a later frame rather than stall this one. Only
// a lock held for long counts as saving that fails.
bool SettingsStore::lockIsBusy(const std::string& failure) {
    const auto now = std::chrono::steady_clock::now();
    // The first busy attempt starts the clock and returns without raising savingFails_. changed_
    // stays true, which is what keeps saveWaitsForLock true.
    if (!lockBusy_) {
        lockBusy_ = true;
        lockBusySince_ = now;
        Log::write("settings: another process is saving to \"%s\"; trying again at the next frames",
                   filePath().c_str());
        return false;
    }
    if (now - lockBusySince_ < kLockPatience) return false;
    // The time named is the fixed patience, not the time elapsed, so the text stays the same
    // between attempts and reportFlush logs it once.
    return reportFlush(false, failure + " for " + std::to_string(kLockPatience.count()) + " s");
}

bool SettingsStore::saveUnderLock(std::string& failure) {
    const std::string path = filePath();
    removeLeftoverTemporaries(folder_, kFileName);
    // The files owed a copy since they were read go first: they may hold progress a later
    // build could read back, so they are kept, never overwritten.
    const bool mainKept = owedCopies_.count(path) > 0;
    while (!owedCopies_.empty()) {
        if (!keepAside(*owedCopies_.begin(), failure)) return false;
        // Erased only after its copy was made, so when one fails, it and the rest are still owed
        // at the next attempt.
        owedCopies_.erase(owedCopies_.begin());
    }
    if (!mainKept) {
        // What is on disk now may be damaged since it was read, or another process's: look
        // before replacing it.
        std::string onDisk, why;
        const FileReadStatus status = readRegularFile(path, kMaxFileBytes, onDisk, why);
        // Only a file that parses whole may become the backup; a damaged one would displace the
        // last good copy. A missing main file leaves the backup untouched.
        if (status == FileReadStatus::Read && ReadSettingsText(onDisk).whole()) {
            refreshTheBackup(onDisk);
        } else if (status != FileReadStatus::Missing && !keepAside(path, failure)) {
            return false;
        }
    }
    std::string bytes;
    if (!encode(bytes, failure) || !replaceFileAtomically(folder_, path, bytes, failure)) {
        return false;
    }
    // From here on the entries in memory match this one file, so a wrong type found later makes
    // it, and not the backup, the file to keep.
    sources_ = {path};
    return true;
}

// A damaged file is kept as a copy; a folder or a FIFO under the name is moved aside.
bool SettingsStore::keepAside(const std::string& path, std::string& failure) {
    std::string copy;
    if (!keepDamagedCopy(path, kMaxDamagedCopies, copy, failure)) return false;
    if (!copy.empty()) {
        Log::write("settings: the unreadable \"%s\" is kept as \"%s\"", path.c_str(), copy.c_str());
    }
    return true;
}

// A backup that cannot be refreshed is logged once, and the save goes on: the file itself is
// still replaced in one rename.
void SettingsStore::refreshTheBackup(const std::string& onDisk) {
    std::string failure;
    // Something other than a file is moved aside first, because a rename cannot put a file over a
    // folder. If that step fails, && skips the refresh and `failure` tells why.
    const bool refreshed =
        (!isSomethingElseThanAFile(backupPath()) || keepAside(backupPath(), failure)) &&
        refreshBackup(folder_, filePath(), backupPath(), onDisk, failure);
    if (!refreshed && failure != lastBackupFailure_) {
        Log::write("settings: the backup \"%s\" cannot be refreshed (%s); saving goes on",
                   backupPath().c_str(), failure.c_str());
    }
    // Cleared on success, so the same fault is logged again if it returns after a refresh that
    // worked.
    lastBackupFailure_ = refreshed ? std::string() : failure;
}

SettingsStore::Batch::Batch() {
    ++shared().batchDepth_;
}

SettingsStore::Batch::~Batch() {
    SettingsStore& store = shared();
    // The depth drops before anything else, so when the outermost batch calls flush, save no
    // longer takes the batch path. A batch in which no flush was asked for writes nothing, even if
    // values changed.
    if (--store.batchDepth_ > 0 || !store.flushWaits_) return;
    store.flushWaits_ = false;
    store.flush();
}

// The end of a save attempt: it logs a failure when its text differs from the last one, and a
// recovery once. On failure changed_ is kept, so the next flush tries again.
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
