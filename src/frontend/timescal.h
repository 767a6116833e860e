#pragma once
// Lets the game run for three seconds after its panel shows, then freezes game time.
// It never restores the time scale: whoever closes the panel does.

#include "platform/engine/component.h"

class timescal : public engine::Component {
public:
    static constexpr float kRunSeconds = 3.0f;

    void on_enabled() override;
    void TimeOn();
};
