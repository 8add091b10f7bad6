#include "engine/ui/layout_reader.h"

#include "engine/base/log.h"
#include "engine/content/file_access.h"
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

Widget* buildKind(const WidgetSpec& spec) {
    switch (spec.kind) {
        case WidgetKind::Panel: {
            Panel* panel = Panel::create();
            if (spec.solidBackground) panel->setBackground(spec.background);
            return panel;
        }
        case WidgetKind::Button: {
            Button* button = Button::create(spec.normal, spec.pressed);
            button->setPressZoomEnabled(spec.pressZoom);
            button->setTitle(spec.text, spec.font, spec.fontSize, spec.textColor);
            return button;
        }
        case WidgetKind::Picture:
            return PictureWidget::create(spec.picture);
        case WidgetKind::CheckBox: {
            CheckBox* box = CheckBox::create(spec.box, spec.mark);
            box->setSelected(spec.selected);
            return box;
        }
        case WidgetKind::Slider: {
            Slider* slider = Slider::create(spec.bar, spec.progress, spec.thumb);
            slider->setPercent(spec.percent);
            return slider;
        }
        case WidgetKind::ProgressBar: {
            ProgressBar* bar = ProgressBar::create(spec.picture);
            bar->setPercent(spec.percent);
            return bar;
        }
        case WidgetKind::DigitLabel:
            return DigitLabelWidget::create(spec.text, spec.sheet, spec.glyphWidth,
                                            spec.glyphHeight, spec.firstCharacter);
        case WidgetKind::TextLabel: {
            TextLabelWidget* label = TextLabelWidget::create(spec.text, spec.font, spec.fontSize);
            label->setTextColor(spec.textColor);
            return label;
        }
    }
    return nullptr;
}

Widget* build(const WidgetSpec& spec) {
    Widget* widget = buildKind(spec);
    widget->setName(spec.name);
    widget->setTag(spec.tag);
    widget->setAnchorPoint(spec.anchor);
    // Labels size themselves by their text.
    bool label = spec.kind == WidgetKind::DigitLabel || spec.kind == WidgetKind::TextLabel;
    if (spec.hasSize && !label) widget->setContentSize(spec.size);
    widget->setPosition(spec.position);
    widget->setScaleX(spec.scaleX);
    widget->setScaleY(spec.scaleY);
    widget->setRotation(spec.rotation);
    widget->setOpacity(spec.opacity);
    widget->setZOrder(spec.z);
    widget->setVisible(spec.visible);
    widget->setEnabled(spec.enabled);
    widget->setTouchEnabled(spec.touchEnabled);
    for (const WidgetSpec& child : spec.children) widget->addChild(build(child));
    return widget;
}

}  // namespace

LayoutReader& LayoutReader::shared() {
    static LayoutReader reader;
    return reader;
}

std::shared_ptr<const LayoutDocument> LayoutReader::document(const std::string& path) {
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
    container->setLayout(LayoutAnimator::baseName(path), doc);
    return container;
}

}  // namespace engine
