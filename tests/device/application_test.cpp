/*
 * Checks that a quit request passes without a running engine and otherwise sets the flag of the
 * current one, which an engine becomes on construction.
 */
#include "platform/device/application.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

TEST(ApplicationTest, QuitAsksTheRunningEngineAndIsHarmlessWithout) {
    engine::LogCapture log;
    ASSERT_EQ(engine::Engine::current(), nullptr);
    device::quit();
    {
        engine::Engine running;
        ASSERT_EQ(engine::Engine::current(), &running);
        EXPECT_FALSE(running.quit_requested());
        device::quit();
        EXPECT_TRUE(running.quit_requested());
    }
}

} // namespace
