#include "models/BusModel.h"

#include <string>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

using engine::SceneObject;
namespace pal = model_parts::palette;

void BusModel::on_created() { rebuild(); }

void BusModel::rebuild() {
    using namespace model_parts;
    SceneObject& bus = fresh_holder(object(), "Bus");
    const float half_w = kWidth * 0.5f;
    const float half_l = kLength * 0.5f;
    constexpr float kFloor = 0.55f; // bottom of the body
    constexpr float kBodyHeight = 2.45f;
    const float mid = kFloor + kBodyHeight * 0.5f;

    add_box(bus, "Body", {0, mid, -0.3f}, {kWidth, kBodyHeight, kLength - 0.6f}, body_color);
    // The engine hood sits lower in front of the windscreen.
    add_box(bus, "Hood", {0, kFloor + 0.6f, half_l - 0.45f}, {kWidth - 0.1f, 1.2f, 0.9f}, body_color);
    add_box(bus, "Grille", {0, kFloor + 0.55f, half_l + 0.01f}, {1.3f, 0.55f, 0.04f}, pal::kBlack);
    add_box(bus, "Roof", {0, kFloor + kBodyHeight + 0.05f, -0.3f}, {kWidth - 0.2f, 0.1f, kLength - 0.8f},
            pal::kWhite);
    add_box(bus, "Windscreen", {0, kFloor + 1.75f, half_l - 0.895f}, {kWidth - 0.3f, 1.0f, 0.02f}, pal::kGlass);
    add_box(bus, "Bumper", {0, kFloor + 0.05f, half_l + 0.05f}, {kWidth + 0.05f, 0.22f, 0.12f}, pal::kBlack);
    add_box(bus, "RearBumper", {0, kFloor + 0.05f, -half_l - 0.05f}, {kWidth + 0.05f, 0.22f, 0.12f}, pal::kBlack);
    add_box(bus, "RearWindow", {0, kFloor + 1.8f, -half_l - 0.005f}, {kWidth - 0.6f, 0.8f, 0.02f}, pal::kGlass);
    add_glow(bus, "LampL", "box", {-half_w + 0.3f, kFloor + 0.6f, half_l + 0.01f}, {0.3f, 0.22f, 0.03f},
             rgb(0xFFF2C0));
    add_glow(bus, "LampR", "box", {half_w - 0.3f, kFloor + 0.6f, half_l + 0.01f}, {0.3f, 0.22f, 0.03f},
             rgb(0xFFF2C0));
    add_glow(bus, "TailL", "box", {-half_w + 0.25f, kFloor + 0.7f, -half_l - 0.01f}, {0.22f, 0.3f, 0.03f},
             pal::kRed);
    add_glow(bus, "TailR", "box", {half_w - 0.25f, kFloor + 0.7f, -half_l - 0.01f}, {0.22f, 0.3f, 0.03f},
             pal::kRed);

    for (int side = -1; side <= 1; side += 2) {
        const float x = (half_w + 0.005f) * static_cast<float>(side);
        const std::string s = side < 0 ? "L" : "R";
        add_box(bus, "Stripe" + s, {x, kFloor + 1.05f, -0.3f}, {0.02f, 0.1f, kLength - 0.7f}, pal::kBlack);
        add_box(bus, "Skirt" + s, {x, kFloor + 0.12f, -0.3f}, {0.02f, 0.16f, kLength - 0.7f}, pal::kBlack);
        // Seven windows from behind the driver to the back.
        for (int i = 0; i < 7; ++i) {
            const float z = half_l - 1.9f - static_cast<float>(i) * 1.18f;
            add_box(bus, "Window" + s + std::to_string(i), {x, kFloor + 1.8f, z}, {0.03f, 0.8f, 0.98f},
                    pal::kGlass);
        }
        add_box(bus, "Mirror" + s, {x + 0.15f * static_cast<float>(side), kFloor + 1.6f, half_l - 0.6f},
                {0.06f, 0.35f, 0.12f}, pal::kBlack);
        // Wheels: one axle in front, a double axle behind.
        const float axles[] = {half_l - 1.6f, -half_l + 2.6f, -half_l + 1.55f};
        for (int a = 0; a < 3; ++a) {
            const float wx = (half_w - 0.1f) * static_cast<float>(side); // proud of the body, as real tyres are
            add_rod(bus, "Wheel" + s + std::to_string(a), {wx, 0.5f, axles[a]}, 1.0f, 0.36f, pal::kBlack);
            add_rod(bus, "Hub" + s + std::to_string(a), {wx + 0.1f * static_cast<float>(side), 0.5f, axles[a]},
                    0.45f, 0.2f, pal::kSteel);
        }
    }
}

IRONCONVOY_COMPONENT(BusModel) {
    type.field("body_color", &BusModel::body_color).method("rebuild", &BusModel::rebuild);
}
