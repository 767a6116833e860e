#pragma once
// Moves the process-wide input state one frame on at the start of every frame (edges,
// smoothing, the touch controls). Register it first, so everything after reads this
// frame's input.

#include "platform/engine/engine.h"

namespace input {

class InputSystem : public engine::System {
public:
    explicit InputSystem(engine::Engine& engine) : engine_(engine) {}
    void begin_frame() override;

private:
    engine::Engine& engine_;
};

} // namespace input
