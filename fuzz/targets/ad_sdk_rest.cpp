// What the configuration reader (outcomes.cpp) links against in the rest of the ad SDK.
// The SDK's other files need the UI, input and a window; the target never resets the SDK,
// so the reset steps do nothing here. kind_name is the SDK's own spelling of the kinds.

#include "platform/adsdk/sdk_state.h"

namespace adsdk {

const char* kind_name(AdKind kind) {
    switch (kind) {
    case AdKind::banner: return "banner";
    case AdKind::interstitial: return "interstitial";
    case AdKind::rewarded: return "rewarded";
    }
    return "?";
}
void follow_run_clock(bool) {}
void detail::stop_worker() {}
void detail::reset_overlay() {}
void detail::reset_trace() {}
void detail::reset_sdk() {}

} // namespace adsdk
