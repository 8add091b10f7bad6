/*
 * Holds one overlay factory and one read-ahead callback for the whole program and runs them only
 * on levels the configuration gives a tutorial. Both entry points look up `curLevel` when called,
 * so it must be set before them.
 */
#include "game/hud/hud_guide.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/state/user_data.h"

namespace game {

namespace {

HudGuide::Factory& guideFactory() {
    // Built on first use, so a registration during static initialisation finds it ready whatever
    // the order of the files.
    static HudGuide::Factory factory;
    return factory;
}

std::function<void()>& guideReadAhead() {
    static std::function<void()> readAhead;
    return readAhead;
}

bool levelHasGuide() {
    return UiConfig::getInstance()->getHaveGuid(UserData::sharedUserData()->curLevel);
}

}  // namespace

void HudGuide::setFactory(Factory factory, std::function<void()> readAhead) {
    guideFactory() = std::move(factory);
    guideReadAhead() = std::move(readAhead);
}

void HudGuide::readAhead() {
    if (guideReadAhead() && levelHasGuide()) guideReadAhead()();
}

void HudGuide::show(engine::Node* hud) {
    if (!levelHasGuide()) return;
    // An unset factory and one that returns null end alike, in the log line below.
    engine::Node* guide = guideFactory() ? guideFactory()() : nullptr;
    if (!guide) {
        engine::Log::write("hud: level %d has a tutorial but no overlay to show it",
                           UserData::sharedUserData()->curLevel);
        return;
    }
    hud->addChild(guide, GameshooterLayer::kZGuide, GameshooterLayer::kTagGuide);
}

}  // namespace game
