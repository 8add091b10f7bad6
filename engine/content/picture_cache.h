#pragma once
// Pictures by content path. A picture's size comes from its PNG header when the file exists,
// otherwise from the picture manifest ("pictures.json" and "pictures/*.json"), which also gives a
// drawn placeholder look. Sizes are cached; `removeUnused` drops entries no node uses.

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

enum class PictureShape { Rect, RoundRect, Circle, Polygon };

// A polygon look has at most this many corners.
constexpr std::size_t kMaxPolygonPoints = 64;

struct PictureInfo {
    Size size;
    bool hasFile = false;  // a PNG on disk; otherwise drawn from the manifest look
    std::string file;      // full path when hasFile
    PictureShape shape = PictureShape::Rect;
    Color4 color{200, 200, 200, 255};
    std::string text;  // drawn in the middle, may be empty
    // The corners of a polygon look as fractions of the size, y down from the top-left corner.
    // Every ray from the picture's middle crosses the outline once (a star, a heart, a cross).
    std::vector<Vec2> points;
};

class PictureCache {
public:
    static PictureCache& shared();

    // Nothing when neither a file nor a manifest entry exists, logged once per path: a missing
    // picture is not looked for again until removeAll.
    std::optional<PictureInfo> find(const std::string& path);
    // Counts of users, kept by picture nodes, so that removeUnused keeps what is on screen.
    void use(const std::string& path);
    void unuse(const std::string& path);

    void removeAll();
    void removeUnused();
    std::size_t cachedCount() const { return cache_.size(); }

private:
    void loadManifest();
    void loadManifestFile(const std::string& manifest);

    struct Entry {
        PictureInfo info;
        int users = 0;
    };
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_map<std::string, PictureInfo> manifest_;
    std::unordered_set<std::string> missing_;  // already logged; forgotten by removeAll
    bool manifestLoaded_ = false;
};

}  // namespace engine
