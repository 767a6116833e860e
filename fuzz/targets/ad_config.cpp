// The ad network configuration given with --ads: parsed, then asked what it answers for
// each kind and a few ad units, as the simulated network does when a slot loads.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/adsdk/sdk_state.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silence_log();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!adsdk::load_config_text(text)) return 0;
    for (adsdk::AdKind kind : {adsdk::AdKind::banner, adsdk::AdKind::interstitial, adsdk::AdKind::rewarded})
        for (const char* unit : {"", "unit", "ca-app-pub-test"}) {
            (void)adsdk::detail::latency_for(kind, unit);
            (void)adsdk::detail::outcome_for(kind, unit);
            for (int i = 0; i < 3; ++i) (void)adsdk::detail::next_load_fails(kind, unit);
        }
    return 0;
}
