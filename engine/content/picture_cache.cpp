/*
 * Answers lookups of a picture by content path with its size and look, reading a PNG's header but
 * not its pixels. The first lookup the cache cannot answer loads the JSON manifests; a found
 * picture then goes into cache_ and a failed path into missing_, so later lookups repeat either
 * answer without the disk. User counts live in the cache entries, so a picture must be found
 * before use can count it. removeUnused keeps the parsed manifest and the missing paths, while
 * removeAll makes the next lookup read everything again.
 */
#include "engine/content/picture_cache.h"

#include <rapidjson/document.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/log.h"
#include "engine/content/file_access.h"

namespace engine {

namespace {
// The manifest is "pictures.json" plus every "pictures/*.json", read in name order, so that each
// area of the content keeps its own file; a later entry of the same path replaces an earlier one.
const char* const kManifest = "pictures.json";
const char* const kManifestFolder = "pictures";

// Width and height from the IHDR chunk, the first chunk of every PNG.
std::optional<Size> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // The signature takes bytes 0-7, the chunk length 8-11, its type 12-15, the width 16-19 and
    // the height 20-23. A shorter file fails the read and counts as no PNG.
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kFirstChunk[4] = {'I', 'H', 'D', 'R'};
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, kFirstChunk, 4) != 0) {
        return std::nullopt;
    }
    // PNG stores numbers high byte first: 00 00 02 80 is 2 * 256 + 128 = 640. The casts come
    // before the shifts because a plain byte would be promoted to a signed int, and shifting 0x80
    // or more by 24 would reach its sign bit.
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
               (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
    };
    return Size(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}

bool parseColor(const std::string& text, Color4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts opaque and stays so for the seven-character form, which has no fourth pair.
    uint8_t channel[4] = {0, 0, 0, 255};
    // Hex digits only: strtoul alone would also take signs and blanks.
    if (!std::all_of(text.begin() + 1, text.end(),
                     [](unsigned char c) { return std::isxdigit(c); })) {
        return false;
    }
    // "#FF8000" reads pairs at 1, 3 and 5, then stops as 7 is not below the size: 255, 128, 0 and
    // alpha 255.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        std::string pair = text.substr(1 + 2 * i, 2);
        channel[i] = static_cast<uint8_t>(std::strtoul(pair.c_str(), nullptr, 16));
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

// "points": [[x, y], ...], each a fraction of the picture's size from 0 to 1.
bool readPolygon(const rapidjson::Value& entry, std::vector<Vec2>& out) {
    out.clear();
    if (!entry.HasMember("points") || !entry["points"].IsArray()) return false;
    const auto& points = entry["points"];
    if (points.Size() < 3 || points.Size() > kMaxPolygonPoints) return false;
    for (const auto& p : points.GetArray()) {
        if (!p.IsArray() || p.Size() != 2 || !p[0].IsNumber() || !p[1].IsNumber()) return false;
        const float x = p[0].GetFloat(), y = p[1].GetFloat();
        // A NaN fails every comparison, so the negated test refuses it too.
        if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) return false;
        out.push_back({x, y});
    }
    return true;
}
}  // namespace

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

void PictureCache::loadManifest() {
    // Set before reading, so a missing or malformed manifest is not tried again on every lookup.
    manifestLoaded_ = true;
    manifest_.clear();
    std::vector<std::string> files;
    if (FileAccess::shared().exists(kManifest)) files.push_back(kManifest);
    for (const std::string& file : FileAccess::shared().listFolder(kManifestFolder, ".json")) {
        files.push_back(file);
    }
    for (const std::string& file : files) loadManifestFile(file);
}

void PictureCache::loadManifestFile(const std::string& manifest) {
    std::string text;
    if (!FileAccess::shared().readAll(manifest, text)) return;
    rapidjson::Document doc;
    // Iterative: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // The order matters: HasMember may only be asked of an object, and operator[] only for a
    // member that exists.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("pictures") ||
        !doc["pictures"].IsObject()) {
        Log::write("pictures: %s is malformed; its pictures are not drawn", manifest.c_str());
        return;
    }
    for (auto& m : doc["pictures"].GetObject()) {
        const auto& v = m.value;
        PictureInfo info;
        // A bad size drops this entry alone; an earlier entry of the same path then stays in
        // force.
        if (!v.IsObject() || !v.HasMember("size") || !v["size"].IsArray() ||
            v["size"].Size() != 2 || !v["size"][0].IsNumber() || !v["size"][1].IsNumber() ||
            v["size"][0].GetFloat() < 0 || v["size"][1].GetFloat() < 0) {
            Log::write("pictures: entry \"%s\" has no size [w, h]; skipped", m.name.GetString());
            continue;
        }
        info.size = {v["size"][0].GetFloat(), v["size"][1].GetFloat()};
        if (v.HasMember("shape") && v["shape"].IsString()) {
            std::string shape = v["shape"].GetString();
            if (shape == "circle") {
                info.shape = PictureShape::Circle;
            } else if (shape == "roundrect") {
                info.shape = PictureShape::RoundRect;
            } else if (shape == "polygon") {
                if (!readPolygon(v, info.points)) {
                    Log::write(
                        "pictures: entry \"%s\" needs \"points\": 3 to %zu pairs of "
                        "fractions from 0 to 1; drawn as a rect",
                        m.name.GetString(), kMaxPolygonPoints);
                } else {
                    info.shape = PictureShape::Polygon;
                }
            } else if (shape != "rect") {
                Log::write("pictures: entry \"%s\" has an unknown shape; drawn as a rect",
                           m.name.GetString());
            }
        }
        // parseColor writes only on success, so a bad colour leaves the default grey and the entry
        // is still kept.
        if (v.HasMember("color") && v["color"].IsString() &&
            !parseColor(v["color"].GetString(), info.color)) {
            Log::write("pictures: entry \"%s\" has a bad colour", m.name.GetString());
        }
        if (v.HasMember("text") && v["text"].IsString()) info.text = v["text"].GetString();
        manifest_[m.name.GetString()] = info;
    }
}

std::optional<PictureInfo> PictureCache::find(const std::string& path) {
    auto cached = cache_.find(path);
    if (cached != cache_.end()) return cached->second.info;
    if (missing_.count(path)) return std::nullopt;
    if (!manifestLoaded_) loadManifest();

    std::optional<PictureInfo> found;
    std::string file = FileAccess::shared().fullPath(path);
    auto drawn = manifest_.find(path);
    if (!file.empty()) {
        // The file decides the size and the manifest keeps the look: an entry of 100 x 50 with a
        // PNG of 200 x 100 gives 200 x 100. A file without a PNG header falls back to the manifest
        // entry below.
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
        missing_.insert(path);
        Log::write("pictures: no picture \"%s\"", path.c_str());
        return std::nullopt;
    }
    // A new entry has no users, so removeUnused drops it unless use is called first.
    cache_[path].info = *found;
    return found;
}

void PictureCache::use(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) ++it->second.users;
}

void PictureCache::unuse(const std::string& path) {
    // After removeAll a path may be found afresh with a count of 0 while older users still let go
    // of it. Below zero the count would no longer equal 0, and removeUnused would keep the entry.
    auto it = cache_.find(path);
    if (it != cache_.end() && it->second.users > 0) --it->second.users;
}

void PictureCache::removeAll() {
    cache_.clear();
    missing_.clear();
    manifestLoaded_ = false;
}

void PictureCache::removeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // erase returns the following iterator, so both branches advance exactly once.
        it = it->second.users == 0 ? cache_.erase(it) : std::next(it);
    }
}

}  // namespace engine
