#pragma once
// Destroys its object once destroyTime seconds of game time have passed.

#include "platform/engine/component.h"

class destroyAfter : public engine::Component {
public:
    float destroyTime = 5.0f;
    float timer = 0.0f;

    void on_frame() override;
};
