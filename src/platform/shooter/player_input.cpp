/*
 * Turns the named input rows into one InputRoles snapshot per frame. Creating a component
 * registers the kit's own rows; the first roles() call of a frame then reads rows by name into
 * roles_ and stamps it with the frame number in frame_. Later calls in that frame return the same
 * snapshot, so everyone who asks sees the same presses. The row names tie the two halves together,
 * so a renamed row must change in both.
 */
#include "platform/shooter/player_input.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/input/bindings.h"
#include "platform/input/input.h"

namespace shooter {

IRONCONVOY_COMPONENT(PlayerInput) { type.field("look_sensitivity", &PlayerInput::look_sensitivity); }

// on_created() calls this for each component, so the static flag keeps a second PlayerInput from
// adding the same rows again.
void PlayerInput::add_bindings() {
    static bool added = false;
    if (added) return;
    added = true;
    using input::ButtonSource;
    using input::Key;
    using input::PadButton;
    input::Bindings& b = input::bindings();
    b.add_button("Reload", {ButtonSource::of_key(Key::R), ButtonSource::of_pad(PadButton::B)});
    b.add_button("Crouch", {ButtonSource::of_key(Key::C), ButtonSource::of_pad(PadButton::RightStick)});
    b.add_button("Prone", {ButtonSource::of_key(Key::X)});
    b.add_button("Sprint", {ButtonSource::of_key(Key::LeftShift), ButtonSource::of_pad(PadButton::LeftStick)});
    b.add_button("Lean Left", {ButtonSource::of_key(Key::Q)});
    b.add_button("Lean Right", {ButtonSource::of_key(Key::F)});
    b.add_button("Grenade", {ButtonSource::of_key(Key::G)});
    b.add_button("Melee", {ButtonSource::of_key(Key::B)});
    b.add_button("Next Weapon", {ButtonSource::of_key(Key::Tab), ButtonSource::of_pad(PadButton::RightShoulder)});
    b.add_button("Previous Weapon", {ButtonSource::of_pad(PadButton::LeftShoulder)});
}

const InputRoles& PlayerInput::roles() const {
    // Clearing the stamp along with the values makes the first call after re-enabling read the
    // rows afresh, even within the same frame.
    if (!active_and_enabled()) {
        roles_ = InputRoles{};
        frame_ = -1;
        return roles_;
    }
    const std::int64_t frame = engine::time().frame_count();
    // Callers get a reference to roles_, whose contents change with the next frame's first call;
    // copy the values to keep them longer.
    if (frame == frame_) return roles_;
    frame_ = frame;
    InputRoles r;
    r.move = {input::get_axis("Horizontal"), input::get_axis("Vertical")};
    r.look = engine::Vec2{input::get_axis("Mouse X"), input::get_axis("Mouse Y")} * look_sensitivity;
    r.zoom_axis = input::get_axis("Mouse Scroll Wheel");
    r.camera_toggle_pressed = input::get_button_down("Camera");
    r.camera_toggle_held = input::get_button("Camera");
    r.fire_pressed = input::get_button_down("Fire1");
    r.fire_held = input::get_button("Fire1");
    r.aim_held = input::get_button("Fire2");
    r.grenade_held = input::get_button("Grenade");
    r.melee_pressed = input::get_button_down("Melee");
    r.jump_pressed = input::get_button_down("Jump");
    r.crouch_pressed = input::get_button_down("Crouch");
    r.prone_pressed = input::get_button_down("Prone");
    r.sprint_held = input::get_button("Sprint");
    r.lean_left_held = input::get_button("Lean Left");
    r.lean_right_held = input::get_button("Lean Right");
    r.reload_pressed = input::get_button_down("Reload");
    r.next_weapon_pressed = input::get_button_down("Next Weapon");
    r.previous_weapon_pressed = input::get_button_down("Previous Weapon");
    r.use_pressed = input::get_button_down("Use");
    r.pause_pressed = input::get_button_down("Pause");
    static constexpr input::Key kDigits[10] = {input::Key::Alpha1, input::Key::Alpha2, input::Key::Alpha3,
                                               input::Key::Alpha4, input::Key::Alpha5, input::Key::Alpha6,
                                               input::Key::Alpha7, input::Key::Alpha8, input::Key::Alpha9,
                                               input::Key::Alpha0};
    // Alpha1 gives slot 0 and Alpha0 gives slot 9. If two digits go down in one frame the later
    // table entry wins: 2 and 5 together give slot 4. With none down slot_pressed keeps its
    // default of -1.
    for (int i = 0; i < 10; ++i)
        if (input::get_key_down(kDigits[i])) r.slot_pressed = i;
    roles_ = r;
    return roles_;
}

} // namespace shooter
