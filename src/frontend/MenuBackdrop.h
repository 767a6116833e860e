#pragma once
// The 3D scene behind a menu, built from primitives when created and turning slowly about
// its vertical axis (unscaled time, so a paused menu still turns). Variants:
//   "base"   an army base: barracks, watchtowers, a fence, the flag, a parked bus, soldiers
//   "convoy" a road with the bus between two army trucks, soldiers walking beside
//   "armory" an arched hangar with gun racks, crates and a jeep
//   "city"   a square of streets ringed by buildings, the bus, street lamps, robots
// Place it at the origin and the camera at [0, 5, -16], pitch 12, field of view 50: low
// pieces stay within 9 m of the centre and tall ones on a ring beyond 21 m, so nothing
// swings into the lens as it turns, at 16:9 as at 20:9. The scene supplies camera, light
// and fog (linear fog from about 30 to 110 m suits the ring).

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class MenuBackdrop : public engine::Component {
public:
    std::string variant = "base"; // "base", "convoy", "armory", "city"; else "base" (logged)
    float turn_speed = 4.0f;      // degrees per second about the vertical

    void on_created() override;
    void on_frame() override;
    // Builds the parts anew from the fields.
    void rebuild();

private:
    void build_base(engine::SceneObject& root);
    void build_convoy(engine::SceneObject& root);
    void build_armory(engine::SceneObject& root);
    void build_city(engine::SceneObject& root);

    engine::Ref<engine::SceneObject> holder_;
    float angle_ = 0.0f; // degrees
};
