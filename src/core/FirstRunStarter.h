#pragma once
// Runs the first-run initialisation as soon as its scene loads. The game's own entry
// scripts call FirstRunInitialization::Run() themselves; this component gives test and demo
// scenes the same start without one of them.

#include "platform/engine/component.h"

class FirstRunStarter : public engine::Component {
public:
    void on_created() override;
};
