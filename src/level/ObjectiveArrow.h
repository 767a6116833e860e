#pragma once
// Points the player at the current finish point: a ring with the distance over it while it
// is on screen, an arrow at the screen's edge (with the distance) while it is behind the
// player or outside the view. Drawn in the immediate GUI pass; hidden while the game or
// the player is paused, once the level is decided, and when the current objective has no finish point.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class GameController;
namespace shooter {
class PlayerController;
}

class ObjectiveArrow : public engine::Component {
public:
    engine::Ref<GameController> controller;
    engine::Ref<shooter::PlayerController> player; // held paused (the briefing): no arrow
    engine::Color color{1.0f, 0.82f, 0.29f, 0.95f};
    float edgeMargin = 70.0f; // pixels at 720 lines kept clear at the screen's edges
    float height = 1.5f;      // metres above the finish point's origin that the ring marks

    void on_gui() override;

    // Where the marker goes for a point at `screen` (pixels, y down, z = depth in front of
    // the camera) on a screen of `size`: on screen it is the point itself, otherwise the
    // edge of the inner rectangle in the point's direction. `on_screen` tells which.
    static engine::Vec2 MarkerPosition(engine::Vec3 screen, engine::Vec2 size, float margin, bool& on_screen);

private:
    char label_[16] = {};
};
