/*
 * Turns a string into a content size when it is set and into renderer calls when it is drawn.
 * Digit labels cut cells out of a glyph sheet that is looked up once, in the constructor; text
 * labels split at line breaks and pass whole lines to the renderer. Both start from the world
 * transform they are given and step its origin along the node's own axes, so glyphs and lines stay
 * in a row under rotation and scale. Text drawing divides the stored height by the current line
 * count, so text and size must change together.
 */
#include "engine/scene/labels.h"

#include <algorithm>

#include "engine/content/picture_cache.h"
#include "engine/render/renderer.h"

namespace engine {

DigitLabel::DigitLabel(const std::string& text, const std::string& sheet, int glyphWidth,
                       int glyphHeight, char firstCharacter)
    : sheet_(sheet),
      glyphWidth_(glyphWidth > 0 ? glyphWidth : 1),
      glyphHeight_(glyphHeight > 0 ? glyphHeight : 1),
      first_(firstCharacter) {
    setAnchorPoint({0.5f, 0.5f});
    // If the sheet is not found, the glyph count stays 0: the label keeps its width but draws
    // nothing.
    if (auto info = PictureCache::shared().find(sheet)) {
        // Only whole glyphs count: a sheet 105 wide with glyphs of 10 has 10. The clamp to 1 above
        // rules out a division by zero.
        glyphCount_ = static_cast<int>(info->size.width) / glyphWidth_;
        drawnSheet_ = !info->hasFile;
    }
    setText(text);
}

void DigitLabel::setText(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(glyphWidth_ * static_cast<int>(text.size())),
                        static_cast<float>(glyphHeight_)));
}

void DigitLabel::draw(Renderer& renderer, const Transform& world, float opacity) {
    Size glyph(static_cast<float>(glyphWidth_), static_cast<float>(glyphHeight_));
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // The casts keep bytes above 127 from turning negative where char is signed. With '0' as
        // first character, '7' gives 55 - 48 = 7, and '.' gives 46 - 48 = -2, a gap.
        int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(first_);
        if (index < 0 || index >= glyphCount_) continue;
        Transform at = world;
        at.tx += world.a * glyph.width * i;
        at.ty += world.b * glyph.width * i;
        renderer.drawPicture(at, sheet_,
                             Rect(float(index * glyphWidth_), 0, glyph.width, glyph.height), glyph,
                             displayedColor(opacity));
        // A sheet without art has no glyphs to cut out: its characters are written instead.
        if (drawnSheet_) {
            renderer.drawText(at, std::string(1, text_[i]), "", glyph.height * 0.9f, glyph,
                              displayedColor(opacity));
        }
    }
}

TextLabel::TextLabel(const std::string& text, const std::string& font, float fontSize)
    : text_(text), font_(font), fontSize_(fontSize > 0 ? fontSize : 1) {
    setAnchorPoint({0.5f, 0.5f});
    measure();
}

void TextLabel::setText(const std::string& text) {
    text_ = text;
    measure();
}

float TextLabel::estimatedWidth(const std::string& line, float fontSize) {
    std::size_t characters = 0;
    // Continuation bytes (10xxxxxx) are skipped, so "é", two bytes long, counts once. At size 20
    // it is estimated as 12 wide.
    for (unsigned char c : line) characters += (c & 0xC0) != 0x80;  // UTF-8 code points
    return fontSize * 0.6f * characters;
}

std::vector<std::string> TextLabel::lines() const {
    // Starting with one line means empty text still has a line, so draw does not divide by zero. A
    // trailing "\n" adds an empty last line.
    std::vector<std::string> lines(1);
    for (char c : text_) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

void TextLabel::measure() {
    float width = 0;
    const std::vector<std::string> all = lines();
    for (const std::string& line : all) width = std::max(width, estimatedWidth(line, fontSize_));
    setContentSize(Size(width, fontSize_ * 1.2f * all.size()));
}

void TextLabel::draw(Renderer& renderer, const Transform& world, float opacity) {
    const std::vector<std::string> all = lines();
    const Size line(contentSize().width, contentSize().height / all.size());
    // The first line on top: y grows upwards.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Transform at = world;
        // With three lines of height 24, the first is raised by 48, the second by 24 and the last
        // by 0.
        const float up = line.height * (all.size() - 1 - i);
        at.tx += world.c * up;
        at.ty += world.d * up;
        renderer.drawText(at, all[i], font_, fontSize_, line, displayedColor(opacity));
    }
}

}  // namespace engine
