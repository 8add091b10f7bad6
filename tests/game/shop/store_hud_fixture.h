#pragma once
// The HUD scenario of tests/game/hud with the store's layouts and their pictures in its content.

#include <filesystem>

#include "game/shop/buy_tool.h"
#include "game/shop/free_get_bubbles.h"
#include "game/shop/shop_game.h"
#include "tests/game/hud/hud_fixture.h"

namespace game {

class StoreHudScenario : public HudScenario {
protected:
    void prepareContent() override {
        HudScenario::prepareContent();
        namespace fs = std::filesystem;
        const fs::path root(content.path());
        for (const char* file : {FreeGetBubbles::kLayoutFile, BuyTool::kLayoutFile,
                                 ShopGame::kLayoutFile, "pictures/screens.json"}) {
            fs::create_directories((root / file).parent_path());
            fs::copy_file(fs::path(BUBBLE_CONTENT) / file, root / file,
                          fs::copy_options::overwrite_existing);
        }
    }
};

}  // namespace game
