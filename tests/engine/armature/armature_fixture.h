#pragma once
// Shared set-up for the armature tests: the fixtures folder as content root, a running scene
// driven at 1/60 s, the good fixture file registered, and a recorder of events by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace engine::test {

class ArmatureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FileAccess::shared().setContentRoot(BUBBLE_TEST_DATA "/armature");
        FileAccess::shared().setSearchPaths({});
        PictureCache::shared().removeAll();
        ArmatureStore::shared().removeAll();
        ASSERT_TRUE(ArmatureStore::shared().addFile("effects.json"));
        scene_ = Scene::create();
        Director::shared().runScene(scene_);
    }

    void TearDown() override {
        Log::setSink(nullptr);
        Director::shared().end();
        ArmatureStore::shared().removeAll();
        PictureCache::shared().removeAll();
    }

    // An armature on the running scene, held by the scene alone once the frame's pool drains.
    Armature* addArmature(const std::string& name) {
        Armature* armature = Armature::create(name);
        if (armature) scene_->addChild(armature);
        return armature;
    }

    // Log lines written from now on.
    std::vector<std::string>& captureLog() {
        Log::setSink([this](const std::string& line) { log_.push_back(line); });
        return log_;
    }

    HeadlessRunner runner_;
    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

// Writes "<frame> <what>" for every event, frame 0 being the first frame run after `restart`.
class EventRecorder {
public:
    void restart() { base_ = Director::shared().frames(); }

    void listen(Armature* armature) {
        armature->setMovementHandler(movementHandler("", nullptr));
        armature->setFrameEventHandler(frameHandler("", nullptr));
    }

    // Records with `prefix`; then runs `then` (which may do anything to the armature).
    Armature::MovementHandler movementHandler(const std::string& prefix,
                                              std::function<void(Armature*, MovementEvent)> then) {
        return [this, prefix, then](Armature* armature, MovementEvent event,
                                    const std::string& movement) {
            static const char* const kNames[] = {"start", "complete", "loop"};
            add(prefix + kNames[static_cast<int>(event)] + " " + movement);
            if (then) then(armature, event);
        };
    }

    Armature::FrameEventHandler frameHandler(
        const std::string& prefix, std::function<void(Armature*, const std::string&)> then) {
        return [this, prefix, then](Armature* armature, const std::string& event, int frame) {
            add(prefix + event + "@" + std::to_string(frame));
            if (then) then(armature, event);
        };
    }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    void add(const std::string& what) {
        lines_.push_back(std::to_string(Director::shared().frames() - base_ - 1) + " " + what);
    }

    uint64_t base_ = 0;
    std::vector<std::string> lines_;
};

// A node that reports its own destruction: put on a bone, it tells when the armature is freed.
class DeathWatch : public Node {
public:
    explicit DeathWatch(bool* dead) : dead_(dead) {}
    ~DeathWatch() override { *dead_ = true; }

private:
    bool* dead_;
};

}  // namespace engine::test
