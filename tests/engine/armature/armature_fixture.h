#pragma once
// Shared set-up for the armature tests: the fixtures folder as content root, a running scene
// driven at 1/60 s, the good fixture file registered, and a recorder of events by frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "support/headless_scene.h"
#include "support/log_capture.h"

namespace engine::test {

class ArmatureFixture : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        savedRoot_ = files().contentRoot();
        savedSearchPaths_ = files().searchPaths();
        files().setContentRoot(BUBBLE_TEST_DATA "/armature");
        files().setSearchPaths({});
        PictureCache::shared().removeAll();
        ArmatureStore::shared().removeAll();
        ASSERT_TRUE(ArmatureStore::shared().addFile("effects.json"));
        HeadlessScene::SetUp();
    }

    void TearDown() override {
        HeadlessScene::TearDown();
        ArmatureStore::shared().removeAll();
        PictureCache::shared().removeAll();
        files().setContentRoot(savedRoot_);
        files().setSearchPaths(savedSearchPaths_);
    }

    static FileAccess& files() { return FileAccess::shared(); }

    // An armature on the running scene, held by the scene alone once the frame's pool drains.
    Armature* addArmature(const std::string& name) {
        Armature* armature = Armature::create(name);
        if (armature) scene->addChild(armature);
        return armature;
    }

private:
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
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
        return [this, prefix, then = std::move(then)](Armature* armature, MovementEvent event,
                                                      const std::string& movement) {
            static const char* const kNames[] = {"start", "complete", "loop"};
            record(prefix + kNames[static_cast<int>(event)] + " " + movement);
            if (then) then(armature, event);
        };
    }

    Armature::FrameEventHandler frameHandler(
        const std::string& prefix, std::function<void(Armature*, const std::string&)> then) {
        return [this, prefix, then = std::move(then)](Armature* armature, const std::string& event,
                                                      int frame) {
            record(prefix + event + "@" + std::to_string(frame));
            if (then) then(armature, event);
        };
    }

    void record(const std::string& what) {
        lines_.push_back(std::to_string(Director::shared().frames() - base_ - 1) + " " + what);
    }

    const std::vector<std::string>& lines() const { return lines_; }

private:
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
