// A first look at the engine: a scene with a few nodes and actions, two seconds of headless
// frames, and a report of what happened.

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

using namespace engine;

int main() {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    ColorLayer* sky = ColorLayer::create({40, 90, 160, 255});
    scene->addChild(sky);

    Node* bubble = Node::create();
    bubble->setContentSize({65, 65});
    bubble->setAnchorPoint({0.5f, 0.5f});
    bubble->setPosition(360, 100);
    sky->addChild(bubble, 1, 8888);

    bubble->runAction(Sequence::create({
        EaseSineInOut::create(MoveTo::create(1.0f, {360, 1000})),
        CallFunc::create([] { std::printf("t=1.00 s: the bubble reached the ceiling\n"); }),
        Spawn::create({ScaleTo::create(0.5f, 1.5f), RotateTo::create(0.5f, 90)}),
        FadeOut::create(0.5f),
    }));
    Node* pulse = Node::create();
    pulse->setPosition(360, 640);
    sky->addChild(pulse);
    pulse->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1.0f)})));

    int ticks = 0;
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
    Director::shared().end();
    return 0;
}
