/*
 * Assembles an aircraft from primitive parts and keeps its two propellers turning. Creation runs
 * the full build, which stores a reference to each propeller group; the frame update then writes
 * one shared angle to both. The build ends by running that same update, so new propellers take the
 * current angle at once.
 */
#include "frontend/AircraftModel.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

using engine::SceneObject;
namespace pal = model_parts::palette;

void AircraftModel::on_created() { rebuild(); }

void AircraftModel::rebuild() {
    using namespace model_parts;
    SceneObject& plane = fresh_holder(object(), "Aircraft");
    const engine::Color body = body_color;
    const engine::Color trim = model_parts::shade(body, 0.75f);

    // Sizes apply before rotation: the capsule's 14 m along Y is laid along Z by the 90 degree
    // turn about X.
    add_part(plane, "Fuselage", "capsule", {0, 0, 0}, {2.2f, 14.0f, 2.3f}, body, {90, 0, 0});
    add_part(plane, "Belly", "capsule", {0, -0.55f, -0.5f}, {1.9f, 9.0f, 1.4f}, trim, {90, 0, 0});
    add_part(plane, "Nose", "sphere", {0, -0.1f, 6.3f}, {1.5f, 1.4f, 1.6f}, model_parts::shade(body, 0.9f));
    add_box(plane, "Cockpit", {0, 0.55f, 5.6f}, {1.3f, 0.45f, 1.2f}, pal::kGlass, {-18, 0, 0});
    add_box(plane, "Wing", {0, 1.05f, 0.8f}, {18.0f, 0.22f, 2.4f}, body);
    add_box(plane, "WingRoot", {0, 0.95f, 0.8f}, {2.6f, 0.4f, 2.6f}, trim);
    add_box(plane, "Fin", {0, 2.1f, -6.0f}, {0.22f, 3.0f, 2.2f}, body, {-20, 0, 0});
    add_box(plane, "Stabiliser", {0, 0.7f, -6.4f}, {6.4f, 0.16f, 1.5f}, body);
    add_box(plane, "Roundel", {0, 2.3f, -6.1f}, {0.24f, 0.7f, 0.7f}, pal::kAmber, {-20, 0, 0});

    for (int side = -1; side <= 1; side += 2) {
        const float x = 3.6f * static_cast<float>(side);
        const int i = side < 0 ? 0 : 1;
        SceneObject& engine_pod = add_group(plane, side < 0 ? "EngineL" : "EngineR", {x, 0.75f, 1.6f});
        add_part(engine_pod, "Nacelle", "capsule", {0, 0, 0}, {0.9f, 3.6f, 1.0f}, trim, {90, 0, 0});
        add_part(engine_pod, "Spinner", "sphere", {0, 0, 1.85f}, {0.45f, 0.45f, 0.6f}, pal::kGunMetal);
        SceneObject& prop = add_group(engine_pod, "Propeller", {0, 0, 1.9f});
        propellers_[i] = &prop;
        // Each box spans the full 3.2 m through the hub, so two of them at 0 and 90 degrees look
        // like four blades.
        for (int b = 0; b < 2; ++b)
            add_box(prop, "Blade", {0, 0, 0}, {0.22f, 3.2f, 0.05f}, pal::kBlack,
                    {0, 0, static_cast<float>(b) * 90.0f});
        add_glow(plane, side < 0 ? "NavLightL" : "NavLightR", "sphere",
                 {9.0f * static_cast<float>(side), 1.05f, 0.8f}, {0.2f, 0.2f, 0.2f},
                 side < 0 ? pal::kRed : rgb(0x3AD06A));
    }
    on_frame();
}

void AircraftModel::on_frame() {
    // Without a current engine there is no clock to read, so the step is zero and the angle holds.
    const float dt = engine::Engine::current() ? engine::time().unscaled_delta_time() : 0.0f;
    // At 1.5 turns a second a 0.02 s frame adds 10.8 degrees; the wrap keeps the angle small,
    // where floats stay precise.
    angle_ = std::fmod(angle_ + 360.0f * kPropellerTurnsPerSecond * dt, 360.0f);
    for (auto& p : propellers_)
        if (SceneObject* o = p.get()) o->transform().set_local_euler_angles({0, 0, angle_});
}

IRONCONVOY_COMPONENT(AircraftModel) {
    type.field("body_color", &AircraftModel::body_color).method("rebuild", &AircraftModel::rebuild);
}
