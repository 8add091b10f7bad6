// The bridge's three entry points for the page's host object (host.js), as the Java host has
// them as native methods: a video or offer-wall reward of `coins` coins was earned, the video
// did not complete, the purchase of a product succeeded. The page calls them as
// Module._coinsReward(coins), Module._coinsRewardFail() and Module.ccall('paySucc', ...). Their
// work waits for the start of the next frame, as a phone's callbacks do
// (game/platform/host_callbacks.h).
#include <emscripten.h>

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "game/platform/host_callbacks.h"

namespace {
void nextFrame(engine::TaskQueue::Task work) {
    if (!engine::Director::shared().runOnMainThread(std::move(work))) {
        engine::Log::write("host bridge: a host callback was refused");
    }
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void coinsReward(int coins) {
    nextFrame([coins] { game::HostCallbacks::coinsReward(coins); });
}

EMSCRIPTEN_KEEPALIVE void coinsRewardFail() {
    nextFrame([] { game::HostCallbacks::coinsRewardFail(); });
}

// Null reads as empty, as a null Java string does.
EMSCRIPTEN_KEEPALIVE void paySucc(const char* productId) {
    std::string id = productId ? productId : "";
    nextFrame([id = std::move(id)] { game::HostCallbacks::paySucc(id); });
}
}
