#pragma once
// Loads layout files (format in content/FORMATS.md) into widget containers. Files are read and
// checked once and kept in a cache; every load builds fresh widgets from the cached document.
// A missing or malformed file gives no container and a log line saying what is wrong.

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct LayoutDocument;
class WidgetContainer;

class LayoutReader {
public:
    static LayoutReader& shared();

    // A new container holding the layout's root widget, or null.
    WidgetContainer* load(const std::string& path);
    // Reads the layout into the cache and looks up every picture it names in the picture cache,
    // so a later load in the middle of play reads no file. False when it cannot be read.
    bool readAhead(const std::string& path);

    // Forgets the cached documents; containers already built keep theirs.
    void purgeCache() { cache_.clear(); }
    std::size_t cachedCount() const { return cache_.size(); }

private:
    std::shared_ptr<const LayoutDocument> document(const std::string& path);

    std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>> cache_;
};

}  // namespace engine
