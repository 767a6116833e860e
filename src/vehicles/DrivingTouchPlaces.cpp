#include "vehicles/DrivingTouchPlaces.h"

#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/input/touch_button.h"
#include "platform/ui/rect_transform.h"

namespace {

// Steering under the left thumb, the pedals and hand brake under the right, camera and
// exit at the top right; the weapon panel's corner is empty while driving.
constexpr DrivingTouchPlaces kPlaces = {{
    {"SteerLeft", "<", 40, 520, 150, 150},
    {"SteerRight", ">", 210, 520, 150, 150},
    {"Throttle", "GAS", 1110, 470, 140, 200},
    {"Brake", "BRAKE", 950, 540, 140, 140},
    {"HandBrake", "HAND\nBRAKE", 800, 560, 130, 130},
    {"CamButton", "CAM", 1040, 30, 100, 100},
    {"ExitButton", "EXIT", 1160, 30, 100, 100},
}};

void place(input::TouchButton& button, const DrivingTouchPlace& p) {
    button.area_position = {p.x, p.y};
    button.area_size = {p.width, p.height};
}

// A label is anchored at its button's centre on a 1280 x 720 canvas, so it scales with the
// screen as the touch area does.
void place(ui::RectTransform& label, const DrivingTouchPlace& p) {
    const engine::Vec2 centre{(p.x + p.width * 0.5f) / 1280.0f, 1.0f - (p.y + p.height * 0.5f) / 720.0f};
    label.anchor_min = label.anchor_max = centre;
    label.anchored_position = {0, 0};
    label.size_delta = {p.width, p.height};
}

} // namespace

const DrivingTouchPlaces& default_driving_touch_places() { return kPlaces; }

DrivingTouchPlaces& driving_touch_places() {
    static DrivingTouchPlaces current = kPlaces;
    return current;
}

void apply_driving_touch_places() {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return;
    const DrivingTouchPlaces& places = driving_touch_places();
    for (input::TouchButton* b : engine->find_components<input::TouchButton>(true))
        for (const DrivingTouchPlace& p : places)
            if (b->object().name() == p.name) place(*b, p);
    for (ui::RectTransform* r : engine->find_components<ui::RectTransform>(true)) {
        const std::string& name = r->object().name();
        for (const DrivingTouchPlace& p : places)
            if (name.size() == std::string_view(p.name).size() + 5 && name.starts_with(p.name) && name.ends_with("Label"))
                place(*r, p);
    }
}

void place_get_in_button(engine::SceneObject& button) {
    if (auto* b = button.get_component<input::TouchButton>()) place(*b, kGetInTouchPlace);
    for (ui::RectTransform* r : button.get_components_in_children<ui::RectTransform>(true))
        if (r->object().name() == "GetInLabel") place(*r, kGetInTouchPlace);
}
