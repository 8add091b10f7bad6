/*
 * Builds the node for an object under a cell: the entry's key picks a catalogue row, whose
 * armature idles until a hit.
 */
#include "game/data/bubble_down.h"

#include "engine/base/log.h"
#include "game/data/down_data.h"

namespace game {

BubbleDown* BubbleDown::create(const DOWNDATA& entry, MapLayer*) {
    BubbleDown* down = engine::make<BubbleDown>();
    return down->init(entry) ? down : nullptr;
}

bool BubbleDown::init(const DOWNDATA& entry) {
    // An unknown key gets the last row; an empty table leaves armName empty.
    down_ = DownData::SharedDownDate()->GetDownDateByKey(entry.key);
    armature_ = engine::Armature::create(down_.armName);
    if (!armature_) {
        engine::Log::write("bottom object \"%s\" has no armature", entry.key.c_str());
        return false;
    }
    armature_->setTag(1);
    armature_->play(down_.armName + "_Static");
    addChild(armature_, 2);
    return true;
}

void BubbleDown::playHit() {
    armature_->play("star_Hit");
    armature_->setMovementHandler(
        [](engine::Armature* a, engine::MovementEvent event, const std::string&) {
            // Start must not cut the hit movement short.
            if (event == engine::MovementEvent::Start) return;
            // Cleared first, so events of "star_Static" do not re-enter this handler.
            a->setMovementHandler(nullptr);
            a->play("star_Static");
        });
}

}  // namespace game
