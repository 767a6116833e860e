/*
 * Checks that in headless mode vibration and link requests leave only a log line and a remembered
 * last value. The fixture turns headless mode on and holds a log capture, which each test gets
 * anew because gtest builds one fixture object per test.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/device/application.h"
#include "platform/device/links.h"
#include "platform/device/vibration.h"
#include "platform/engine/log.h"

namespace {

using engine::LogLevel;

class HeadlessDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { device::set_headless(true); }
    engine::LogCapture log;
};

TEST_F(HeadlessDeviceTest, VibrationWithoutHapticsIsLoggedAndCounted) {
    // The count outlives a single test, so the check uses the difference.
    const int before = device::vibration_count();
    device::vibrate(100);
    device::vibrate(-20); // a negative length rumbles not at all
    EXPECT_EQ(device::vibration_count(), before + 2);
    EXPECT_EQ(device::last_vibration_ms(), 0);
    EXPECT_EQ(log.count(LogLevel::Info, "vibrate 100 ms (no haptic device)"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "vibrate 0 ms (no haptic device)"), 1);
}

TEST_F(HeadlessDeviceTest, LinksAreRecordedNotOpened) {
    const std::string store_page =
        std::string("market://details?id=") + device::application_identifier();
    EXPECT_TRUE(device::open_link(store_page));
    EXPECT_EQ(device::last_opened_link(), "market://details?id=com.ironconvoy.mission");
    EXPECT_EQ(log.count_containing(store_page), 1);
    // Reading index 0 requires that nothing else logs before the link does in this test.
    EXPECT_EQ(log.records().at(0).level, LogLevel::Info);

    // A scene that left its link empty gets a warning, and the last link stays.
    EXPECT_FALSE(device::open_link(""));
    EXPECT_EQ(device::last_opened_link(), store_page);
    EXPECT_EQ(log.records().back().level, LogLevel::Warning);
}

} // namespace
