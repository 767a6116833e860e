#pragma once
// A headless world on a virtual clock with the game state, the ad manager and the
// preference store fresh for each test, for the briefing, tutorial and cut scene tests.

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "engine/engine_fixture.h"
#include "platform/adsdk/simulation.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "support/temp_dir.h"

namespace storytest {

class StoryTest : public ::testing::Test {
protected:
    testsupport::TempDir data;
    enginetest::World world;
    engine::LogCapture log;

    StoryTest() {
        device::set_headless(true);
        device::set_data_directory(data.path());
        device::reset_preferences();
        device::preferences().set_int("GDPR", 1); // a returning player who answered the privacy question
        adsdk::reset();
        Quorvane::AdManager::ResetForTests();
        GameManager::ResetForTests();
    }
    ~StoryTest() override {
        GameManager::ResetForTests();
        Quorvane::AdManager::ResetForTests();
        adsdk::reset();
        device::reset_preferences();
        device::set_data_directory({});
    }

    engine::SceneObject& inactive_object(std::string name) {
        engine::SceneObject& o = world.object(std::move(name));
        o.set_active(false);
        return o;
    }
};

} // namespace storytest
