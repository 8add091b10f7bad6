// Physics shape files: what the cache keeps from any file makes fixtures Box2D accepts.
#include <box2d/box2d.h>

#include "engine/content/plist_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/data/gb2_shape_cache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchAsContent("box2d");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("box2d/fuzz.plist", data, size);
    game::GB2ShapeCache* cache = game::GB2ShapeCache::sharedGB2ShapeCache();
    // The cache is shared by the whole process. Without the reset, shapes from earlier inputs
    // could answer for this one.
    cache->reset();
    cache->addShapesWithFile("box2d/fuzz.plist");

    b2World world(b2Vec2(0, -15));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&definition);
    // The same bytes are parsed a second time to learn the body names, so the cache is asked for
    // every name the file holds, including those it may not have kept.
    const engine::PlistValue root = engine::PlistReader::readString(fuzz::text(data, size));
    if (const engine::PlistValue* bodies = root.find("bodies")) {
        for (const auto& entry : bodies->entries()) {
            cache->addFixturesToBody(body, entry.first);
            cache->anchorPointForShape(entry.first);
        }
    }
    // One step makes Box2D work with the fixtures, all of them on the one dynamic body.
    world.Step(1.0f / 60, 12, 1);
    return 0;
}
