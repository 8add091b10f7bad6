#pragma once
// A widget container: the layer that holds a widget tree (usually a layout from the layout
// reader), finds its widgets by name, routes touches to them and plays the layout's animations.
//
// Touches: the container takes part in touch dispatch like any layer (its priority is the
// layer's touch priority; it swallows what it takes). A touch that begins on a widget that takes
// touches (enabled, touch-enabled, visible with every ancestor) is claimed for the topmost such
// widget: children before their parent, later children before earlier ones, as they are drawn.
// A touch on no such widget passes on to the other handlers. One touch at a time.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {

class Action;
struct LayoutDocument;

class WidgetContainer : public Layer {
public:
    static WidgetContainer* create() { return make<WidgetContainer>(); }
    WidgetContainer();
    ~WidgetContainer() override;

    // The first widget among the children: a layout's root.
    Widget* rootWidget() const;

    // The first widget of that name anywhere in the tree, depth first in child order.
    Widget* findWidget(const std::string& name) const;
    // The same, when it is of kind T.
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(findWidget(name));
    }

    // The widget a touch at this world point would reach, or null.
    Widget* widgetAt(Vec2 worldPoint) const;

    // The layout this container was built from: its file name (as "Buy_UI.ExportJson") and
    // animations. Set by the layout reader.
    void setLayout(const std::string& fileName, std::shared_ptr<const LayoutDocument> document);
    const std::string& layoutFileName() const { return fileName_; }

    // Plays a layout animation; `onEnd` runs on the frame it ends. Playing one that is already
    // playing starts it again (the first play's end is not reported). An unknown name logs a
    // line and returns false.
    bool playAnimation(const std::string& name, std::function<void()> onEnd = nullptr);
    // Stops it where it is; its end callback never runs.
    void stopAnimation(const std::string& name);
    bool isAnimationPlaying(const std::string& name) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;
    void cleanup() override;

private:
    // The pressed widget while it is still in this container's tree.
    Widget* heldWidget() const;
    void forward(TouchPhase phase, const Touch& touch);

    std::string fileName_;
    std::shared_ptr<const LayoutDocument> document_;
    std::map<std::string, RefPtr<Action>> playing_;
    RefPtr<Widget> held_;
    Touch heldTouch_;
};

}  // namespace engine
