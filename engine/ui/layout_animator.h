#pragma once
// Layout animations by layout file name and animation name, as screens play them ("Add" of
// "Buy_UI.ExportJson"). The file name is the layout's base name; a content path such as
// "UI/Buy_UI.ExportJson" means the same. The animation plays on the container most recently
// loaded from that file that still exists.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class WidgetContainer;

class LayoutAnimator {
public:
    static LayoutAnimator& shared();

    // False, with a log line, when no container of that file exists or it has no such animation.
    bool play(const std::string& file, const std::string& animation,
              std::function<void()> onEnd = nullptr);
    void stop(const std::string& file, const std::string& animation);
    bool isPlaying(const std::string& file, const std::string& animation) const;
    // The newest container of the file, or null.
    WidgetContainer* container(const std::string& file) const;

    // Kept up to date by the containers themselves.
    void remember(WidgetContainer* container);
    void forget(WidgetContainer* container);

    // "UI/Buy_UI.ExportJson" -> "Buy_UI.ExportJson".
    static std::string baseName(const std::string& path);

private:
    std::vector<WidgetContainer*> containers_;  // oldest first
};

}  // namespace engine
