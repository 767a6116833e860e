#pragma once
// Points the player at the current finish point: a ring with the distance over it while it
// is on screen, an arrow at the screen's edge (with the distance) while it is behind the
// player or outside the view. Once the level's finish points are behind it (the last
// objective's goes with the next kill) and enemies are left, it points at the nearest of
// them in `enemyColor` instead, so the player always knows where to go. Never over the
// HUD's top band (instruction and timer), and nothing while the player stands on the point.
// Drawn in the immediate GUI pass; hidden while the game or the player is paused and once
// the level is decided.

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
    engine::Color enemyColor{1.0f, 0.38f, 0.3f, 0.95f};
    float edgeMargin = 70.0f; // pixels at 720 lines kept clear at the screen's edges
    float topMargin = 150.0f; // pixels at 720 lines from the top: below the instruction and timer
    float hereRadius = 3.0f;  // metres on the ground within which the player is there
    float height = 1.5f;      // metres above the finish point's origin that the ring marks

    void on_gui() override;

    // Where the marker goes for a point at `screen` (pixels, y down, z = depth in front of
    // the camera) on a screen of `size`: on screen it is the point itself, otherwise the
    // edge of the inner rectangle in the point's direction. `on_screen` tells which.
    static engine::Vec2 MarkerPosition(engine::Vec3 screen, engine::Vec2 size, float margin, bool& on_screen);
    // What the marker shows, seen from `eye`: the current finish point (`height` above it) or,
    // with none, the nearest enemy's eyes (`enemy` set); false when there is neither.
    bool MarkedPoint(const GameController& gc, engine::Vec3 eye, engine::Vec3& target, bool& enemy) const;

private:
    char label_[24] = {};
};
