#pragma once
// Stand-in until the screen lands.
#include "engine/scene/layer.h"
#include "game/platform/ui_delegate.h"
namespace game {
class LevelShooterLayer : public engine::Layer {
public:
    static LevelShooterLayer* create() { return engine::make<LevelShooterLayer>(); }
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    UiDelegate* delegate() const { return delegate_; }

private:
    UiDelegate* delegate_ = nullptr;
};
}  // namespace game
