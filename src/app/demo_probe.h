#pragma once
// A component for test and demo scenes: buttons bind to Tapped(), which leaves a trace a
// script can check (a log line and a running count in the preference store).

#include "platform/engine/component.h"

namespace app {

class DemoProbe : public engine::Component {
public:
    std::string label = "probe"; // names the probe in its log line
    void Tapped();
};

} // namespace app
