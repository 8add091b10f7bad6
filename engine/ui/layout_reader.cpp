/*
 * Builds widget containers from layout files in two steps: document() yields the parsed layout,
 * from the cache when it can, and build() makes a fresh widget tree from it. load() does both,
 * while readAhead() stops after the document and looks up its pictures. Only successful parses are
 * cached, so a path that failed is read, and logged, again at the next request.
 */
#include "engine/ui/layout_reader.h"

#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_animator.h"
#include "engine/ui/layout_parser.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_widget.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget_container.h"

namespace engine {

namespace {

// Creates the widget and applies what only its kind has; build() adds the rest. A new WidgetKind
// needs a case here, because build() uses the result without testing for null.
Widget* buildKind(const WidgetPlan& plan) {
    switch (plan.kind) {
        case WidgetKind::Panel: {
            Panel* panel = Panel::create();
            if (plan.solidBackground) panel->setBackground(plan.background);
            return panel;
        }
        case WidgetKind::Button: {
            Button* button = Button::create(plan.normal, plan.pressed);
            button->setPressZoomEnabled(plan.pressZoom);
            button->setTitle(plan.text, plan.font, plan.fontSize, plan.textColor);
            return button;
        }
        case WidgetKind::Picture:
            return PictureWidget::create(plan.picture);
        case WidgetKind::CheckBox: {
            CheckBox* box = CheckBox::create(plan.box, plan.mark);
            box->setSelected(plan.selected);
            return box;
        }
        case WidgetKind::Slider: {
            Slider* slider = Slider::create(plan.bar, plan.progress, plan.thumb);
            slider->setPercent(plan.percent);
            return slider;
        }
        case WidgetKind::ProgressBar: {
            ProgressBar* bar = ProgressBar::create(plan.picture);
            bar->setPercent(plan.percent);
            return bar;
        }
        case WidgetKind::DigitLabel:
            return DigitLabelWidget::create(plan.text, plan.sheet, plan.glyphWidth,
                                            plan.glyphHeight, plan.firstCharacter);
        case WidgetKind::TextLabel: {
            TextLabelWidget* label = TextLabelWidget::create(plan.text, plan.font, plan.fontSize);
            label->setTextColor(plan.textColor);
            label->setMaxWidth(plan.maxWidth);
            return label;
        }
    }
    return nullptr;
}

// Makes the widget for a plan, sets the common properties and then adds its children in plan
// order. The recursion goes no deeper than the nesting the parser accepted.
Widget* build(const WidgetPlan& plan) {
    Widget* widget = buildKind(plan);
    widget->setName(plan.name);
    widget->setTag(plan.tag);
    widget->setAnchorPoint(plan.anchor);
    // Labels size themselves by their text.
    bool label = plan.kind == WidgetKind::DigitLabel || plan.kind == WidgetKind::TextLabel;
    // Without a size in the file the widget keeps the one it got when it was created.
    if (plan.hasSize && !label) widget->setContentSize(plan.size);
    widget->setPosition(plan.position);
    widget->setScaleX(plan.scaleX);
    widget->setScaleY(plan.scaleY);
    widget->setRotation(plan.rotation);
    widget->setOpacity(plan.opacity);
    widget->setZOrder(plan.z);
    widget->setVisible(plan.visible);
    widget->setEnabled(plan.enabled);
    widget->setTouchEnabled(plan.touchEnabled);
    for (const WidgetPlan& child : plan.children) widget->addChild(build(child));
    return widget;
}

// Walks the whole tree and looks up each picture name in the plans. Fields a kind does not use are
// empty and skipped, so no switch on the kind is needed. Fonts are not looked up.
void findPictures(const WidgetPlan& plan) {
    for (const std::string* name :
         {&plan.picture, &plan.normal, &plan.pressed, &plan.box, &plan.mark, &plan.bar,
          &plan.progress, &plan.thumb, &plan.sheet}) {
        if (!name->empty()) PictureCache::shared().find(*name);
    }
    for (const WidgetPlan& child : plan.children) findPictures(child);
}

}  // namespace

LayoutReader& LayoutReader::shared() {
    static LayoutReader reader;
    return reader;
}

std::shared_ptr<const LayoutDocument> LayoutReader::document(const std::string& path) {
    // The key is the path exactly as given, so two spellings of one path are read and cached
    // separately. A hit does not look at the file, so a changed file shows only after
    // purgeCache().
    auto cached = cache_.find(path);
    if (cached != cache_.end()) return cached->second;
    std::string text;
    if (!FileAccess::shared().readAll(path, text)) {
        Log::write("layout %s: no such file", path.c_str());
        return nullptr;
    }
    std::string error;
    auto parsed = parseLayout(text, error);
    if (!parsed) {
        Log::write("layout %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    cache_[path] = parsed;
    return parsed;
}

WidgetContainer* LayoutReader::load(const std::string& path) {
    auto doc = document(path);
    if (!doc) return nullptr;
    WidgetContainer* container = WidgetContainer::create();
    container->addChild(build(doc->root));
    // The animator finds containers by base name, so the folder part is dropped here. The
    // container shares the document, which therefore outlives a purge of the cache.
    container->setLayout(LayoutAnimator::baseName(path), doc);
    return container;
}

bool LayoutReader::readAhead(const std::string& path) {
    auto doc = document(path);
    if (!doc) return false;
    // The lookup results are not used: a missing picture does not turn the answer to false.
    findPictures(doc->root);
    return true;
}

}  // namespace engine
