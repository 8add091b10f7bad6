// A first look at the engine: a scene with a few nodes and actions, two seconds of headless
// frames, and a report of what happened. With `--png FILE` the frames are also drawn off-screen
// by the SDL renderer and the last one is written to FILE (when built with SDL2).

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/actions/actions.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/director/director.h"
#include "engine/scene/labels.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#ifdef BUBBLE_HAVE_SDL
#include "engine/backend/sdl/sdl_offscreen.h"
#endif

using namespace engine;

// Plays a small scripted scene without a window and prints what the engine did with it. The
// arguments come first, then the optional renderer, so that it is in place before the scene runs.
// Actions and the timer are only set up beforehand; runSeconds() is what advances them, and the
// totals are printed afterwards. The exit code is 2 for bad arguments and 1 when --png cannot be
// served or the frame cannot be saved.
int main(int argc, char** argv) {
    std::string png;
    for (int i = 1; i < argc; ++i) {
        // A trailing --png with no file name fails this test too and ends in the usage line.
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            png = argv[++i];
        } else {
            std::fprintf(stderr, "usage: engine_demo [--png FILE]\n");
            return 2;
        }
    }
#ifdef BUBBLE_HAVE_SDL
    std::unique_ptr<SdlOffscreen> offscreen;
#endif
    if (!png.empty()) {
#ifdef BUBBLE_HAVE_SDL
        offscreen = SdlOffscreen::create(720, 1280);
        if (!offscreen) return 1;
        Director::shared().setRenderer(&offscreen->renderer());
#else
        std::fprintf(stderr, "engine_demo: built without SDL2, so --png cannot draw\n");
        return 1;
#endif
    }

    HeadlessRunner runner;
    Scene* scene = Scene::create();
    ColorLayer* sky = ColorLayer::create({40, 90, 160, 255});
    scene->addChild(sky);

    ColorLayer* bubble = ColorLayer::create({230, 60, 50, 255}, {65, 65});
    bubble->setAnchorPoint({0.5f, 0.5f});
    bubble->setPosition(360, 100);
    sky->addChild(bubble, 1, 8888);

    // The steps last 1 s, no time, 0.5 s (scale and turn together) and 0.5 s, so the sequence
    // fills the two seconds run below.
    bubble->runAction(Sequence::create({
        EaseSineInOut::create(MoveTo::create(1.0f, {360, 1000})),
        CallFunc::create([] { std::printf("t=1.00 s: the bubble reached the ceiling\n"); }),
        Spawn::create({ScaleTo::create(0.5f, 1.5f), RotateTo::create(0.5f, 90)}),
        FadeOut::create(0.5f),
    }));
    TextLabel* pulse = TextLabel::create("engine demo", "", 48);
    pulse->setPosition(360, 640);
    sky->addChild(pulse);
    pulse->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1.0f)})));

    int ticks = 0;
    // The lambda refers to `ticks` and `bubble` on main's stack, so it must not run after main
    // returns.
    sky->schedule(
        "tick",
        [&](float) {
            ++ticks;
            std::printf("t=%.2f s: bubble at (%.1f, %.1f) scale %.2f rotation %.1f opacity %d\n",
                        Director::shared().frames() / 60.0, bubble->position().x,
                        bubble->position().y, bubble->scale(), bubble->rotation(),
                        bubble->opacity());
        },
        0.25f);

    Director::shared().runScene(scene);
    runner.runSeconds(2.0);
    std::printf("%llu frames, %d timer calls, %zu actions still running on the bubble\n",
                static_cast<unsigned long long>(Director::shared().frames()), ticks,
                bubble->runningActionCount());
    int status = 0;
#ifdef BUBBLE_HAVE_SDL
    if (offscreen) {
        if (offscreen->renderer().saveFrame(png)) {
            std::printf("last frame written to %s\n", png.c_str());
        } else {
            status = 1;
        }
        // The director was handed a plain pointer to the renderer, so it is cleared before
        // `offscreen` is destroyed at the end of main; a failed save passes through here too.
        Director::shared().setRenderer(nullptr);
    }
#endif
    Director::shared().end();
    return status;
}
