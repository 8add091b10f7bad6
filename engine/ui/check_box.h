#pragma once
// A check box: a background picture and a mark shown while it is selected. A tap (a touch that
// lifts on it) toggles the selection and tells the selection listener; setting the selection
// from code tells nobody.

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

class CheckBox : public Widget {
public:
    using SelectionListener = std::function<void(CheckBox* box, bool selected)>;

    static CheckBox* create(const std::string& background, const std::string& mark) {
        return make<CheckBox>(background, mark);
    }
    CheckBox(const std::string& background, const std::string& mark);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setSelectionListener(SelectionListener listener) {
        selectionListener_ = std::move(listener);
    }

    void setContentSize(Size size) override;

protected:
    void pressEnded(const Touch& touch, bool inside) override;

private:
    PictureNode* background_;
    PictureNode* mark_;
    bool selected_ = false;
    SelectionListener selectionListener_;
};

}  // namespace engine
