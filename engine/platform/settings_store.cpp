#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/log.h"

// The file is a JSON object of typed entries, for example
//   {"version":1,"entries":{"level":{"int":3},"music":{"bool":true},"name":{"string":"MTIz"}}}
// so that a value reads back with the type it was written with.

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";

std::string defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/bubble-core";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/bubble-core";
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            std::string part = folder.substr(0, at);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string floatText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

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

void SettingsStore::load() {
    values_.clear();
    std::ifstream in(filePath(), std::ios::binary);
    if (!in) return;  // first start: nothing stored yet
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();

    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("entries") ||
        !doc["entries"].IsObject()) {
        // Left on disk as it is: the next flush replaces it, nothing earlier does.
        Log::write("settings: \"%s\" is damaged; starting from empty settings", filePath().c_str());
        return;
    }
    int skipped = 0;
    for (auto& entry : doc["entries"].GetObject()) {
        const rapidjson::Value& box = entry.value;
        bool ok = box.IsObject() && box.MemberCount() == 1;
        if (ok) {
            const std::string type = box.MemberBegin()->name.GetString();
            const rapidjson::Value& v = box.MemberBegin()->value;
            std::string key(entry.name.GetString(), entry.name.GetStringLength());
            if (type == "string" && v.IsString()) {
                values_[key] = {Type::String, std::string(v.GetString(), v.GetStringLength())};
            } else if (type == "bool" && v.IsBool()) {
                values_[key] = {Type::Bool, v.GetBool() ? "1" : "0"};
            } else if (type == "int" && v.IsInt()) {
                values_[key] = {Type::Int, std::to_string(v.GetInt())};
            } else if (type == "float" && v.IsNumber()) {
                values_[key] = {Type::Float, floatText(v.GetDouble())};
            } else {
                ok = false;
            }
        }
        if (!ok) ++skipped;
    }
    if (skipped > 0) Log::write("settings: %d damaged entries skipped", skipped);
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == Type::String ? it->second.text : fallback;
}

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

void SettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = {Type::String, value};
}
void SettingsStore::setBool(const std::string& key, bool value) {
    values_[key] = {Type::Bool, value ? "1" : "0"};
}
void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = {Type::Int, std::to_string(value)};
}
void SettingsStore::setFloat(const std::string& key, float value) {
    values_[key] = {Type::Float, floatText(value)};
}
void SettingsStore::remove(const std::string& key) {
    values_.erase(key);
}

bool SettingsStore::flush() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("version");
    out.Int(1);
    out.Key("entries");
    out.StartObject();
    for (const auto& [key, value] : values_) {
        out.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        out.StartObject();
        out.Key(typeName(static_cast<int>(value.type)));
        switch (value.type) {
            case Type::String:
                out.String(value.text.c_str(), static_cast<rapidjson::SizeType>(value.text.size()));
                break;
            case Type::Bool:
                out.Bool(value.text == "1");
                break;
            case Type::Int:
                out.Int(std::atoi(value.text.c_str()));
                break;
            case Type::Float:
                out.Double(std::strtod(value.text.c_str(), nullptr));
                break;
        }
        out.EndObject();
    }
    out.EndObject();
    out.EndObject();

    if (!makeFolders(folder_)) {
        Log::write("settings: cannot create folder \"%s\"", folder_.c_str());
        return false;
    }
    // Write beside the file, sync, then rename over it: a crash at any point leaves the old
    // file or the new one whole.
    const std::string path = filePath();
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, std::string(buffer.GetString(), buffer.GetSize())) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log::write("settings: writing \"%s\" failed: %s", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);  // makes the rename itself durable
        ::close(folderFd);
    }
    return true;
}

}  // namespace engine
