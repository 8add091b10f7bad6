#pragma once
// Stand-in until the screen lands.
#include "engine/scene/layer.h"
#include "game/platform/ui_delegate.h"
namespace game {
class Welcome : public engine::Layer {
public:
    static Welcome* create() { return engine::make<Welcome>(); }
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    UiDelegate* delegate() const { return delegate_; }

private:
    UiDelegate* delegate_ = nullptr;
};
}  // namespace game
