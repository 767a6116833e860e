// The animator description: assets/animators/NAME.json parsed, its names checked, and a
// few frames played with every parameter moved, as a soldier's animator would be.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_file.h"
#include "quiet_log.h"

// Turns the input into an animator controller and plays it on a real object for four frames. Input
// that is not JSON, gives no controller or fails the controller's own check ends early, so only
// consistent controllers reach the animator. The engine and its clock are static and serve every
// input, which is why each run has to remove its object again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silence_log();
    engine::JsonDocument document =
        engine::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document.ok) return 0;
    anim::ControllerLoad load = anim::parse_animator_controller(document.value);
    if (!load.controller || !load.controller->check().empty()) return 0;

    static engine::VirtualClock clock;
    static engine::Engine world(&clock);
    engine::SceneObject& object = world.active_scene().create_object("soldier");
    auto* animator = object.add_component<anim::Animator>();
    animator->set_controller(load.controller);
    for (int frame = 0; frame < 4; ++frame) {
        for (const anim::AnimatorParameter& p : load.controller->parameters) {
            switch (p.type) {
            // Over the four frames a float takes -1.5, -0.5, 0.5 and 1.5, so conditions see both
            // signs.
            case anim::ParameterType::Float: animator->set_float(p.name, float(frame) - 1.5f); break;
            case anim::ParameterType::Int: animator->set_integer(p.name, frame); break;
            case anim::ParameterType::Bool: animator->set_bool(p.name, frame % 2 == 1); break;
            case anim::ParameterType::Trigger: animator->set_trigger(p.name); break;
            }
        }
        // The third frame advances by zero time, to cover an update in which nothing elapses.
        animator->update(frame == 2 ? 0.0f : 0.25f);
        (void)animator->get_current_state_info(0);
    }
    // Destroying the soldier and running a frame keeps objects from piling up between inputs.
    engine::destroy(object);
    clock.advance(0.02);
    world.run_frame();
    return 0;
}
