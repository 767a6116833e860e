#pragma once
// The FPS counter of the graphics settings: frames a second at the top-left corner of the
// safe area, over every scene (it lives on a persistent object made at start-up).

#include "platform/engine/component.h"

namespace engine {
class Engine;
}

namespace settings {

class FpsCounter : public engine::Component {
public:
    void on_gui() override;

    // Puts one on the engine's persistent scene.
    static void AddTo(engine::Engine& engine);

private:
    char text_[24] = {};
    float smoothed_ = 0.0f;
};

} // namespace settings
