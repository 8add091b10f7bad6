#pragma once
// Labels: digits cut from a glyph sheet, and plain text in a named font.

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

// Each character c is the glyph (c - firstCharacter) of a one-row sheet of equal glyphs.
// Characters outside the sheet are drawn as gaps. The anchor is the centre.
class DigitLabel : public Node {
public:
    static DigitLabel* create(const std::string& text, const std::string& sheet, int glyphWidth,
                              int glyphHeight, char firstCharacter) {
        return make<DigitLabel>(text, sheet, glyphWidth, glyphHeight, firstCharacter);
    }
    DigitLabel(const std::string& text, const std::string& sheet, int glyphWidth, int glyphHeight,
               char firstCharacter);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& sheet() const { return sheet_; }

protected:
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    std::string text_;
    std::string sheet_;
    int glyphWidth_, glyphHeight_;
    char first_;
    int glyphCount_ = 0;       // glyphs on the sheet, from its width
    bool drawnSheet_ = false;  // the sheet is a manifest look: each glyph also shows as text
};

// Text in a font by name and size, in lines split at "\n". Its content size is a fixed estimate
// from the font size and the characters of its longest line, the same on every backend, so
// layouts do not depend on fonts; each line is drawn centred in its share of that height.
class TextLabel : public Node {
public:
    static TextLabel* create(const std::string& text, const std::string& font, float fontSize) {
        return make<TextLabel>(text, font, fontSize);
    }
    TextLabel(const std::string& text, const std::string& font, float fontSize);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }

    // The estimated width of a text set in `fontSize` on one line.
    static float estimatedWidth(const std::string& line, float fontSize);

protected:
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    void measure();
    std::vector<std::string> lines() const;
    std::string text_;
    std::string font_;
    float fontSize_;
};

}  // namespace engine
