/*
 * Builds the table that ties axis and button names to keys, mouse and controller inputs. The
 * static factories make one source each, add_axis and add_button gather sources into rows by name,
 * and defaults() fills a fresh table with them. bindings() hands out one shared, changeable copy
 * of that table. Axis names are brought to one spelling on both adding and lookup, so the two
 * always agree; button names are matched exactly.
 */
#include "platform/input/bindings.h"

namespace input {

// Each factory sets its kind and the fields that go with it and leaves the rest at their defaults.
// A reader must therefore check kind first: a Keys source still carries pad = LeftX.
AxisSource AxisSource::keys(Key negative, Key positive) {
    AxisSource s;
    s.kind = Kind::Keys;
    s.negative = negative;
    s.positive = positive;
    return s;
}

AxisSource AxisSource::mouse_axis(MouseAxis axis, float scale) {
    AxisSource s;
    s.kind = Kind::Mouse;
    s.mouse = axis;
    s.scale = scale;
    return s;
}

AxisSource AxisSource::pad_axis(PadAxis axis, float scale) {
    AxisSource s;
    s.kind = Kind::Pad;
    s.pad = axis;
    s.scale = scale;
    return s;
}

AxisSource AxisSource::pad_buttons(PadButton negative, PadButton positive) {
    AxisSource s;
    s.kind = Kind::PadButtons;
    s.pad_negative = negative;
    s.pad_positive = positive;
    return s;
}

// As with axis sources, unused fields keep real-looking values: a Key source has mouse_button 0,
// which is also the left button.
ButtonSource ButtonSource::of_key(Key key) {
    ButtonSource s;
    s.kind = Kind::Key;
    s.key = key;
    return s;
}

ButtonSource ButtonSource::of_mouse(int button) {
    ButtonSource s;
    s.kind = Kind::Mouse;
    s.mouse_button = button;
    return s;
}

ButtonSource ButtonSource::of_pad(PadButton button) {
    ButtonSource s;
    s.kind = Kind::Pad;
    s.pad = button;
    return s;
}

ButtonSource ButtonSource::of_trigger(PadAxis trigger) {
    ButtonSource s;
    s.kind = Kind::PadTrigger;
    s.trigger = trigger;
    return s;
}

// The result may be a view of the caller's own text, so it must not outlive that text.
std::string_view canonical_axis_name(std::string_view name) {
    return name == "Mouse Scroll Wheel" ? std::string_view("Mouse ScrollWheel") : name;
}

// The pointer leads into the table and can dangle once a new axis is added.
const AxisBinding* Bindings::find_axis(std::string_view name) const {
    name = canonical_axis_name(name);
    for (const AxisBinding& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

const ButtonBinding* Bindings::find_button(std::string_view name) const {
    for (const ButtonBinding& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

AxisBinding& Bindings::add_axis(std::string name, std::vector<AxisSource> sources) {
    // The view may point into `name` itself, so a separate string is built before the assignment
    // overwrites it.
    name = std::string(canonical_axis_name(name));
    for (AxisBinding& a : axes_)
        if (a.name == name) {
            // Sources are appended without a check for duplicates, so adding the same row twice
            // lists its sources twice.
            a.sources.insert(a.sources.end(), sources.begin(), sources.end());
            return a;
        }
    axes_.push_back(AxisBinding{std::move(name), std::move(sources)});
    // The reference leads into the vector, and adding another new name may move the rows. Use it
    // at once, as defaults() does for dead_zone.
    return axes_.back();
}

// Same append-or-create rule and same short-lived reference as add_axis, but without the alias
// step.
ButtonBinding& Bindings::add_button(std::string name, std::vector<ButtonSource> sources) {
    for (ButtonBinding& b : buttons_)
        if (b.name == name) {
            b.sources.insert(b.sources.end(), sources.begin(), sources.end());
            return b;
        }
    buttons_.push_back(ButtonBinding{std::move(name), std::move(sources)});
    return buttons_.back();
}

Bindings Bindings::defaults() {
    using A = AxisSource;
    using B = ButtonSource;
    Bindings b;
    b.add_axis("Horizontal", {A::keys(Key::A, Key::D), A::keys(Key::LeftArrow, Key::RightArrow),
                              A::pad_axis(PadAxis::LeftX)});
    // The controller's Y grows downwards; ours grows upwards.
    b.add_axis("Vertical", {A::keys(Key::S, Key::W), A::keys(Key::DownArrow, Key::UpArrow),
                            A::pad_axis(PadAxis::LeftY, -1.0f)});
    // The scale brings pixels down to axis units: 20 pixels to the right count as 2.0, while the
    // stick keeps its own deflection with the default scale of 1.
    b.add_axis("Mouse X", {A::mouse_axis(MouseAxis::X, 0.1f), A::pad_axis(PadAxis::RightX)});
    // Screen Y grows downwards; moving the mouse up looks up.
    b.add_axis("Mouse Y", {A::mouse_axis(MouseAxis::Y, -0.1f), A::pad_axis(PadAxis::RightY, -1.0f)});
    b.add_axis("Mouse ScrollWheel", {A::mouse_axis(MouseAxis::Wheel, 0.1f)});
    b.add_button("Jump", {B::of_key(Key::Space), B::of_pad(PadButton::A)});
    b.add_button("Fire1", {B::of_mouse(0), B::of_key(Key::LeftControl),
                           B::of_trigger(PadAxis::TriggerRight)});
    b.add_button("Fire2", {B::of_mouse(1), B::of_key(Key::LeftAlt),
                           B::of_trigger(PadAxis::TriggerLeft)});
    b.add_button("Use", {B::of_key(Key::E), B::of_pad(PadButton::X)});
    b.add_button("Camera", {B::of_key(Key::V), B::of_pad(PadButton::Y)});
    b.add_button("VehicleCamera", {B::of_key(Key::C), B::of_pad(PadButton::RightShoulder)});
    b.add_button("Pause", {B::of_key(Key::Escape), B::of_key(Key::P), B::of_pad(PadButton::Start)});
    // Menu navigation: half a stick's travel before the focus moves.
    b.add_axis("UI Horizontal", {A::keys(Key::LeftArrow, Key::RightArrow),
                                 A::pad_buttons(PadButton::DpadLeft, PadButton::DpadRight),
                                 A::pad_axis(PadAxis::LeftX)})
        .dead_zone = 0.5f;
    // The dead zone belongs to the row, not the stick: LeftY at 0.3 is past the 0.19 of "Vertical"
    // but reads 0 here.
    b.add_axis("UI Vertical", {A::keys(Key::DownArrow, Key::UpArrow),
                               A::pad_buttons(PadButton::DpadDown, PadButton::DpadUp),
                               A::pad_axis(PadAxis::LeftY, -1.0f)})
        .dead_zone = 0.5f;
    // Inputs may appear in several rows. Space and controller A also feed "Jump", and Escape also
    // feeds "Pause", so one press can show up under both names.
    b.add_button("Submit", {B::of_key(Key::Return), B::of_key(Key::Space), B::of_pad(PadButton::A)});
    b.add_button("Cancel", {B::of_key(Key::Escape), B::of_pad(PadButton::B)});
    return b;
}

Bindings& bindings() {
    // Built on the first call and kept for the rest of the process, so rows added by one caller
    // are seen by the others.
    static Bindings table = Bindings::defaults();
    return table;
}

} // namespace input
