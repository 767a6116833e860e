#pragma once
// Tests that need a display. scripts/check runs them on a virtual one and sets
// IRONCONVOY_REQUIRE_DISPLAY=1: there a missing display or GL context fails the test, so a
// broken display cannot pass as "all tests passed". Run by hand without one, they skip.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/window.h"

namespace testsupport {

bool display_required();
// "" when DISPLAY is set, else why a test that needs it cannot run.
std::string display_missing();
// Opens `window` hidden at width x height without vsync: "" when it is open, else why not.
std::string open_hidden_window(render::Window& window, int width, int height);

} // namespace testsupport

// Ends the running test when `reason` (a std::string expression) is not empty: a failure
// under scripts/check, a skip elsewhere. For test bodies and SetUp.
#define TESTSUPPORT_NEEDS(reason)                                                     \
    if (const std::string testsupport_reason_ = (reason); !testsupport_reason_.empty()) { \
        if (::testsupport::display_required()) FAIL() << testsupport_reason_;          \
        else GTEST_SKIP() << testsupport_reason_;                                      \
    } else                                                                             \
        (void)0
