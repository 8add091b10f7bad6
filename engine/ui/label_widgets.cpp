/*
 * Puts each label inside a widget that takes its size from the label, so a change of text, font or
 * width limit ends in fit(). Text gets there through fitText(), which breaks lines afresh from
 * text_, since the label's own string may hold breaks made for an older width. A new font or font
 * size swaps the label itself, so a pointer taken earlier from label() is then no longer the one
 * in the widget.
 */
#include "engine/ui/label_widgets.h"

#include "engine/scene/labels.h"

namespace engine {

namespace {

// `text` with its spaces turned into line breaks wherever the line would grow wider than
// `width`, word by word; a word wider than that keeps a line of its own.
std::string wrapped(const std::string& text, float fontSize, float width) {
    // out holds finished lines, line the one being filled, word the letters since the last space.
    // If "ab cd" fits the width but "ab cd ef" does not, the result is "ab cd", a break, then
    // "ef". Runs of spaces shrink to one, while line breaks already in the text are kept.
    std::string out, line, word;
    auto place = [&] {
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextLabel::estimatedWidth(longer, fontSize) > width) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            place();
            if (c == '\n') {
                out += line + "\n";
                line.clear();
            }
        } else {
            word += c;
        }
    }
    // The text may end without a space, which leaves its last word still unplaced.
    place();
    return out + line;
}

// The widget takes the label's size and keeps it centred.
void fit(Widget* widget, Node* label) {
    Size size = label->contentSize();
    widget->setContentSize(size);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
}
}  // namespace

DigitLabelWidget::DigitLabelWidget(const std::string& text, const std::string& sheet,
                                   int glyphWidth, int glyphHeight, char firstCharacter)
    : Widget(false) {
    setAnchorPoint({0.5f, 0.5f});
    label_ = DigitLabel::create(text, sheet, glyphWidth, glyphHeight, firstCharacter);
    addChild(label_);
    fit(this, label_);
}

void DigitLabelWidget::setText(const std::string& text) {
    label_->setText(text);
    fit(this, label_);
}

const std::string& DigitLabelWidget::text() const {
    return label_->text();
}

TextLabelWidget::TextLabelWidget(const std::string& text, const std::string& font, float fontSize)
    : Widget(false), text_(text) {
    setAnchorPoint({0.5f, 0.5f});
    label_ = TextLabel::create(text, font, fontSize);
    addChild(label_);
    fitText();
}

void TextLabelWidget::setText(const std::string& text) {
    text_ = text;
    fitText();
}

void TextLabelWidget::setMaxWidth(float width) {
    // A negative width is stored as 0, the value for no limit.
    maxWidth_ = width > 0 ? width : 0;
    fitText();
}

void TextLabelWidget::fitText() {
    label_->setText(maxWidth_ > 0 ? wrapped(text_, label_->fontSize(), maxWidth_) : text_);
    Size size = label_->contentSize();
    if (maxWidth_ > 0 && size.width > maxWidth_) {
        label_->setContentSize(Size(maxWidth_, size.height));
    }
    fit(this, label_);
}

void TextLabelWidget::setFontSize(float fontSize) {
    replaceLabel(label_->font(), fontSize);
}

void TextLabelWidget::setFont(const std::string& font) {
    replaceLabel(font, label_->fontSize());
}

const std::string& TextLabelWidget::font() const {
    return label_->font();
}

void TextLabelWidget::replaceLabel(const std::string& font, float fontSize) {
    // font may refer to a string held by the old label, as when setFontSize() passes
    // label_->font(), so the new label is made before the old one is removed. The text copied here
    // may contain old breaks; fitText() replaces it, measuring with the new font size.
    TextLabel* replacement = TextLabel::create(label_->text(), font, fontSize);
    replacement->setColor(label_->color());
    removeChild(label_);
    label_ = replacement;
    addChild(label_);
    fitText();
}

float TextLabelWidget::fontSize() const {
    return label_->fontSize();
}
void TextLabelWidget::setTextColor(Color3 color) {
    label_->setColor(color);
}
Color3 TextLabelWidget::textColor() const {
    return label_->color();
}

}  // namespace engine
