// The bookkeeping of the skills: the ones chosen for the next shot, and the furballs chosen
// before the level.

#include "engine/base/log.h"
#include "game/core/collector.h"
#include "game/core/map_layer.h"
#include "game/hud/gameshooter_layer.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

void GameshooterLayer::changeUseSkillFlag(bool bomb, bool fireball, bool rainbow) {
    const bool chosen[] = {bomb, fireball, rainbow};
    GlobalData* global = GlobalData::sharedGlobalData();
    for (int i = 0; i < 3; ++i) {
        SkillSlot skill = skillSlot(i);
        // A skill chosen before and not fired is given back; the new choice is paid.
        if (skill.inUse) ++skill.num;
        if (chosen[i]) --skill.num;
        skill.inUse = chosen[i];
        global->SetXXSkillNum(skill.type, skill.num);
    }
}

void GameshooterLayer::cleanUseSkillFlag() {
    use_skill1 = use_skill2 = use_skill3 = false;
}

void GameshooterLayer::useMaoQiuTool() {
    if (!maoqiu_tool) return;
    Collector* collector = map_layer->downLayer();
    if (!collector) {
        engine::Log::write("hud: no collector for the furballs chosen before level %d",
                           UserData::sharedUserData()->curLevel);
        return;
    }
    collector->addMaoQiu();
    collector->addMaoQiu();
}

}  // namespace game
