#include "engine/content/picture_cache.h"

#include <cstdlib>
#include <fstream>
#include <rapidjson/document.h>

#include "engine/base/log.h"
#include "engine/content/file_access.h"

namespace engine {

namespace {
const char* const kManifest = "pictures.json";

// Width and height from the IHDR chunk, the first chunk of every PNG.
std::optional<Size> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != kSignature[i]) return std::nullopt;
    }
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
               (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
    };
    return Size(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}

bool parseColor(const std::string& text, Color4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        std::string pair = text.substr(1 + 2 * i, 2);
        char* end = nullptr;
        unsigned long value = std::strtoul(pair.c_str(), &end, 16);
        if (*end != '\0') return false;
        channel[i] = static_cast<uint8_t>(value);
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}
}  // namespace

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

void PictureCache::loadManifest() {
    manifestLoaded_ = true;
    manifest_.clear();
    std::string text;
    if (!FileAccess::shared().readAll(kManifest, text)) return;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("pictures") || !doc["pictures"].IsObject()) {
        Log::write("pictures: %s is malformed; no drawn pictures", kManifest);
        return;
    }
    for (auto& m : doc["pictures"].GetObject()) {
        const auto& v = m.value;
        PictureInfo info;
        if (!v.IsObject() || !v.HasMember("size") || !v["size"].IsArray() || v["size"].Size() != 2 ||
            !v["size"][0].IsNumber() || !v["size"][1].IsNumber()) {
            Log::write("pictures: entry \"%s\" has no size [w, h]; skipped", m.name.GetString());
            continue;
        }
        info.size = {v["size"][0].GetFloat(), v["size"][1].GetFloat()};
        if (v.HasMember("shape") && v["shape"].IsString()) {
            std::string shape = v["shape"].GetString();
            info.shape = shape == "circle" ? PictureShape::Circle
                         : shape == "roundrect" ? PictureShape::RoundRect : PictureShape::Rect;
        }
        if (v.HasMember("color") && v["color"].IsString() && !parseColor(v["color"].GetString(), info.color)) {
            Log::write("pictures: entry \"%s\" has a bad colour", m.name.GetString());
        }
        if (v.HasMember("text") && v["text"].IsString()) info.text = v["text"].GetString();
        manifest_[m.name.GetString()] = info;
    }
}

std::optional<PictureInfo> PictureCache::find(const std::string& path) {
    auto cached = cache_.find(path);
    if (cached != cache_.end()) return cached->second.info;
    if (!manifestLoaded_) loadManifest();

    std::optional<PictureInfo> found;
    std::string file = FileAccess::shared().fullPath(path);
    auto drawn = manifest_.find(path);
    if (!file.empty()) {
        if (auto size = pngSize(file)) {
            PictureInfo info = drawn != manifest_.end() ? drawn->second : PictureInfo{};
            info.size = *size;
            info.hasFile = true;
            info.file = file;
            found = info;
        }
    }
    if (!found && drawn != manifest_.end()) found = drawn->second;
    if (!found) {
        Log::write("pictures: no picture \"%s\"", path.c_str());
        return std::nullopt;
    }
    cache_[path].info = *found;
    return found;
}

void PictureCache::use(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) ++it->second.users;
}

void PictureCache::unuse(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end() && it->second.users > 0) --it->second.users;
}

void PictureCache::removeAll() {
    cache_.clear();
    manifestLoaded_ = false;
}

void PictureCache::removeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        it = it->second.users == 0 ? cache_.erase(it) : std::next(it);
    }
}

}  // namespace engine
