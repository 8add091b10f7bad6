#pragma once
// A running scene on the headless backend for tests: frames of 1/60 s, touches from code.
// The director is ended after each test so that no timer, action or handler leaks into the next.

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_runner.h"
#include "engine/base/release_pool.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace testing_support {

class HeadlessScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::shared().runScene(scene);
    }
    void TearDown() override { engine::Director::shared().end(); }

    engine::HeadlessRunner runner;
    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
