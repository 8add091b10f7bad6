#pragma once
// A button: a normal and a pressed picture, an optional title, and a press zoom. While the finger
// holds it, the button shows its pressed picture (only while the finger is on it) and, unless the
// zoom is switched off, grows by kPressZoom. The zoom works on an inner face, so actions that the
// game runs on the button's own scale are not disturbed.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class TextLabel;

class Button : public Widget {
public:
    static constexpr float kPressZoom = 1.1f;

    // An empty pressed picture means the normal one.
    static Button* create(const std::string& normal, const std::string& pressed = "") {
        return make<Button>(normal, pressed);
    }
    Button(const std::string& normal, const std::string& pressed);

    // A title centred on the button; an empty text removes it.
    void setTitle(const std::string& text, const std::string& font, float fontSize, Color3 color);
    TextLabel* title() const { return title_; }

    void setPressZoomEnabled(bool enabled) { zoom_ = enabled; }
    bool isPressZoomEnabled() const { return zoom_; }
    // Pressed with the finger on it.
    bool isHighlighted() const { return highlighted_; }

    void setContentSize(Size size) override;

protected:
    void pressBegan(const Touch& touch) override;
    void pressMoved(const Touch& touch) override;
    void pressEnded(const Touch& touch, bool inside) override;
    void pressCancelled(const Touch& touch) override;

private:
    void highlight(bool on);

    Node* face_;
    PictureNode* normal_;
    PictureNode* pressed_;
    TextLabel* title_ = nullptr;
    bool zoom_ = true;
    bool highlighted_ = false;
};

}  // namespace engine
