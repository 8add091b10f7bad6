#pragma once
// Labels in a layout: digits from a glyph sheet and text in a font. Their size follows the text;
// the anchor is the centre.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class DigitLabel;
class TextLabel;

class DigitLabelWidget : public Widget {
public:
    static DigitLabelWidget* create(const std::string& text, const std::string& sheet,
                                    int glyphWidth, int glyphHeight, char firstCharacter) {
        return make<DigitLabelWidget>(text, sheet, glyphWidth, glyphHeight, firstCharacter);
    }
    DigitLabelWidget(const std::string& text, const std::string& sheet, int glyphWidth,
                     int glyphHeight, char firstCharacter);

    void setText(const std::string& text);
    const std::string& text() const;
    DigitLabel* label() const { return label_; }

private:
    DigitLabel* label_;
};

class TextLabelWidget : public Widget {
public:
    static TextLabelWidget* create(const std::string& text, const std::string& font,
                                   float fontSize) {
        return make<TextLabelWidget>(text, font, fontSize);
    }
    TextLabelWidget(const std::string& text, const std::string& font, float fontSize);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setFontSize(float fontSize);
    float fontSize() const;
    void setFont(const std::string& font);
    const std::string& font() const;
    void setTextColor(Color3 color);
    Color3 textColor() const;
    // Text wider than this is broken into lines at its spaces, and a word still wider is drawn
    // smaller to fit; 0 sets no limit.
    void setMaxWidth(float width);
    float maxWidth() const { return maxWidth_; }
    TextLabel* label() const { return label_; }

private:
    // The engine's text label fixes its font and size at creation: make a new one like it.
    void replaceLabel(const std::string& font, float fontSize);
    // fit() for text: the label shows text_ in lines of at most maxWidth_, and its box, which
    // the text is shrunk into, keeps within it.
    void fitText();
    std::string text_;  // as set; the label's may have line breaks added
    TextLabel* label_;
    float maxWidth_ = 0;
};

}  // namespace engine
