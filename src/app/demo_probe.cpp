/*
 * Counts taps in the preference store under a key made from the label, so two probes with the same
 * label share one count. A missing key reads as 0, making the first tap 1.
 */
#include "app/demo_probe.h"

#include "platform/device/preferences.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace app {

IRONCONVOY_COMPONENT(DemoProbe) {
    type.field("label", &DemoProbe::label).method("Tapped", &DemoProbe::Tapped);
}

void DemoProbe::Tapped() {
    const std::string key = "DemoProbe." + label;
    const int taps = device::preferences().get_int(key, 0) + 1;
    device::preferences().set_int(key, taps);
    engine::log_info(label + ": tapped (" + std::to_string(taps) + ")");
}

} // namespace app
