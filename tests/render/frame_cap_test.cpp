// Which rate the window paces its frames to: the game's target, under the platform's cap.
#include <gtest/gtest.h>

#include "platform/device/screen.h"
#include "platform/render/window.h"

namespace {

// Runs combinations of target, cap, refresh rate and vsync through render::paced_frame_rate, each
// on a fresh device::Screen so no setting carries over between rows. The expected rate is the
// lower of target and cap, or 0 when neither is set or vsync already holds the display to that
// rate.
TEST(FrameCap, TheCapHoldsUnderWhateverTheGameAsks) {
    struct Case {
        const char* label;
        int target, cap, refresh;
        bool vsync;
        int paced; // 0: nothing to pace
    };
    // With vsync on a 60 Hz display, a cap of 30 gives 30, but a cap of 90 gives 0.
    const Case cases[] = {
        {"nothing asked, vsync", device::platform_frame_rate, 0, 60, true, 0},
        {"nothing asked, no vsync", device::platform_frame_rate, 0, 60, false, 0},
        {"the game asks for the display's rate: vsync holds it", 60, 0, 60, true, 0},
        {"the game asks for the display's rate without vsync", 60, 0, 60, false, 60},
        {"the game asks for the display's rate, a phone caps at 30", 60, 30, 60, true, 30},
        {"a cap alone", device::platform_frame_rate, 30, 120, true, 30},
        {"the game asks for less than the cap", 20, 30, 60, true, 20},
        {"a cap above a 60 Hz display with vsync", device::platform_frame_rate, 90, 60, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        device::Screen screen;
        screen.target_frame_rate = c.target;
        screen.frame_cap = c.cap;
        screen.refresh_rate = c.refresh;
        EXPECT_EQ(render::paced_frame_rate(screen, c.vsync), c.paced);
    }
}

} // namespace
