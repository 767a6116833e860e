#pragma once
// The allocation test's drive on the vehicle test ground: the jeep is driven the way a
// player on a phone drives it, through the touch driving layout (held buttons, the touch
// drawing), so the measured frames lay marks, blow smoke and brake. Getting in happens
// early in the warm-up; full lock late in it; the measured frames hold the hand brake in
// the turn and then the brake. What happened is recorded, so the test fails if the drive
// did not (a moved button, a renamed object, a jeep that no longer slides).

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "vehicles/VehicleDoor.h"
#include "vehicles/car.h"
#include "vehicles/skidMarks.h"

namespace testsupport {

class VehicleTrackDrive {
public:
    bool got_in = false, full_lock = false, marked = false, smoked = false, braked = false;

    // Called before each frame: `warm_up` frames of settling, then the measured ones.
    void before_frame(int frame, int warm_up) {
        const int measured = frame - warm_up; // < 0 while warming up
        if (frame == 5) get_in();
        if (!got_in) return;
        if (frame == 6) finger(0, "Throttle", true);
        if (frame == warm_up - 40) finger(1, "SteerLeft", true);
        if (measured == 0) finger(2, "HandBrake", true);
        if (measured == 18) {
            finger(2, "HandBrake", false);
            finger(0, "Throttle", false);
            finger(3, "Brake", true);
        }
    }
    // Called after each measured frame.
    void after_frame() {
        car* jeep = vehicle();
        if (!jeep) return;
        full_lock = full_lock || (jeep->WheelFrontLeft && jeep->WheelFrontLeft->steer_angle < -1.0f);
        braked = braked || jeep->braked || input::get_axis("Vertical") < 0.0f;
        for (physics::WheelCollider* w : {jeep->WheelRearLeft.get(), jeep->WheelRearRight.get()})
            if (auto* marks = w ? w->object().get_component<skidMarks>() : nullptr) {
                marked = marked || marks->skid;
                smoked = smoked || marks->smoke_on();
            }
    }
    bool drove_everything() const { return got_in && full_lock && marked && smoked && braked; }
    std::string what_happened() const {
        return std::string("got in ") + (got_in ? "yes" : "no") + ", full lock " + (full_lock ? "yes" : "no") +
               ", marks " + (marked ? "yes" : "no") + ", smoke " + (smoked ? "yes" : "no") + ", brake " +
               (braked ? "yes" : "no");
    }
    ~VehicleTrackDrive() { input::clear_scripted_input(); }

private:
    static car* vehicle() {
        engine::SceneObject* o = engine::find("Jeep");
        return o ? o->get_component<car>() : nullptr;
    }
    void get_in() {
        engine::SceneObject* o = engine::find("Jeep");
        if (auto* door = o ? o->get_component<VehicleDoor>() : nullptr) {
            door->get_in();
            got_in = door->driving();
        }
    }
    // Finger `n` down on (or up from) the touch button on the object named `name`.
    static void finger(int n, const char* name, bool down) {
        engine::SceneObject* o = engine::find(name);
        auto* b = o ? o->get_component<input::TouchButton>() : nullptr;
        if (b) input::set_scripted_finger(n, b->screen_area().center(), down);
    }
};

} // namespace testsupport
