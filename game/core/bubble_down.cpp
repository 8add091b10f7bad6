#include "game/core/bubble_down.h"

#include "engine/base/log.h"
#include "game/data/down_data.h"

namespace game {

BubbleDown* BubbleDown::create(const DOWNDATA& entry) {
    BubbleDown* node = engine::make<BubbleDown>();
    node->init(entry);
    return node;
}

void BubbleDown::init(const DOWNDATA& entry) {
    down_ = DownData::SharedDownDate()->GetDownDateByKey(entry.key);
    armature_ = engine::Armature::create(down_.armName);
    if (!armature_) {
        engine::Log::write("bottom object \"%s\": no armature \"%s\"", entry.key.c_str(),
                           down_.armName.c_str());
        return;
    }
    armature_->play(down_.armName + "_Static");
    addChild(armature_, kArmatureZOrder, kArmatureTag);
}

void BubbleDown::playHit() {
    if (!armature_) return;
    armature_->play("star_Hit");
    // Back to rest once the hit has played: the start of the hit is not the cue, or the hit
    // would show for a single frame.
    armature_->setMovementHandler(
        [](engine::Armature* armature, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Start) return;
            armature->setMovementHandler(nullptr);
            armature->play("star_Static");
        });
}

}  // namespace game
