/*
 * Assembles the jeep from boxes, rods and glowing lamps under one child object called "Jeep".
 * Creation calls rebuild, which drops the previous holder and makes the parts again from the
 * fields, so a changed field shows only once rebuild has run. Offsets are metres from the owner's
 * origin at ground level, with +Z ahead; the windscreen's pane and frame are instead placed
 * relative to their own tilted group.
 */
#include "models/JeepModel.h"

#include <string>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

using engine::Color;
using engine::SceneObject;
namespace pal = model_parts::palette;

namespace {
constexpr Color kGlassTint{0.16f, 0.24f, 0.32f, 0.4f};
constexpr Color kCanvasSeat = model_parts::rgb(0x3B3A2A);
} // namespace

void JeepModel::on_created() { rebuild(); }

void JeepModel::rebuild() {
    using namespace model_parts;
    // See-through panes for a drivable vehicle (the driver looks out); plain dark glass for
    // the menus, which keeps their frames free of blended surfaces.
    auto glass = [this](SceneObject& parent, std::string name, engine::Vec3 at, engine::Vec3 size, engine::Color tint) -> SceneObject& {
        // The tint counts only for the see-through pane; the plain one takes the palette's glass
        // colour instead.
        if (see_through) return add_glass(parent, std::move(name), at, size, tint);
        return add_box(parent, std::move(name), at, size, pal::kGlass);
    };
    SceneObject& j = fresh_holder(object(), "Jeep");
    const Color body = body_color;
    add_box(j, "Body", {0, 0.95f, 0}, {1.9f, 0.7f, 3.8f}, body);
    add_box(j, "Hood", {0, 1.15f, 1.35f}, {1.8f, 0.35f, 1.1f}, body);
    // The hood's top is at 1.15 + 0.175 = 1.325, so this plate, 0.01 thick and centred at 1.33,
    // rests right on it. The 45 degree turn shows the square as a diamond.
    add_box(j, "HoodStar", {0, 1.33f, 1.35f}, {0.4f, 0.01f, 0.4f}, pal::kWhite, {0, 45, 0});
    add_box(j, "Grille", {0, 1.0f, 1.91f}, {1.2f, 0.45f, 0.03f}, pal::kBlack);
    // The windscreen: a frame around a see-through pane, leaning back.
    SceneObject& screen = add_group(j, "WindscreenFrame", {0, 1.6f, 0.72f}, {-15, 0, 0});
    glass(screen, "Windscreen", {0, 0, 0}, {1.7f, 0.52f, 0.02f}, kGlassTint);
    add_box(screen, "FrameTop", {0, 0.28f, 0}, {1.82f, 0.05f, 0.05f}, pal::kSteelDark);
    add_box(screen, "FrameBottom", {0, -0.28f, 0}, {1.82f, 0.05f, 0.05f}, pal::kSteelDark);
    add_box(screen, "FrameL", {-0.89f, 0, 0}, {0.05f, 0.6f, 0.05f}, pal::kSteelDark);
    add_box(screen, "FrameR", {0.89f, 0, 0}, {0.05f, 0.6f, 0.05f}, pal::kSteelDark);
    // The open cabin.
    add_box(j, "Dashboard", {0, 1.38f, 0.55f}, {1.8f, 0.18f, 0.28f}, pal::kSteelDark);
    add_box(j, "Gauges", {kDriverSeat.x, 1.48f, 0.48f}, {0.36f, 0.04f, 0.1f}, pal::kBlack, {-30, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.42f * static_cast<float>(side);
        // The cushion's top has to land on kDriverSeat.y: the centre sits at 1.45 - 0.08 = 1.37,
        // and half the 0.16 height brings it back to 1.45. The 0.42 above repeats the size of
        // kDriverSeat.x, so moving the driver sideways means changing both.
        add_box(j, side < 0 ? "SeatL" : "SeatR", {x, kDriverSeat.y - 0.08f, kDriverSeat.z}, {0.55f, 0.16f, 0.5f},
                kCanvasSeat);
        add_box(j, side < 0 ? "SeatBackL" : "SeatBackR", {x, kDriverSeat.y + 0.25f, kDriverSeat.z - 0.28f},
                {0.55f, 0.55f, 0.1f}, kCanvasSeat, {-10, 0, 0});
    }
    add_box(j, "Bench", {0, 1.37f, -1.3f}, {1.5f, 0.16f, 0.5f}, kCanvasSeat);
    add_box(j, "BenchBack", {0, 1.62f, -1.55f}, {1.5f, 0.4f, 0.1f}, kCanvasSeat);
    add_box(j, "RollBar", {0, 1.9f, -0.9f}, {1.8f, 0.08f, 0.08f}, pal::kSteelDark);
    add_box(j, "RollBarL", {-0.88f, 1.55f, -0.9f}, {0.08f, 0.75f, 0.08f}, pal::kSteelDark);
    add_box(j, "RollBarR", {0.88f, 1.55f, -0.9f}, {0.08f, 0.75f, 0.08f}, pal::kSteelDark);
    add_rod(j, "Spare", {0, 1.1f, -2.03f}, 0.8f, 0.25f, pal::kBlack, false);
    add_glow(j, "LampL", "sphere", {-0.65f, 1.15f, 1.91f}, {0.2f, 0.2f, 0.05f}, rgb(0xFFF0C0));
    add_glow(j, "LampR", "sphere", {0.65f, 1.15f, 1.91f}, {0.2f, 0.2f, 0.05f}, rgb(0xFFF0C0));
    add_box(j, "Bumper", {0, 0.72f, 1.98f}, {1.95f, 0.14f, 0.1f}, pal::kSteelDark);
    if (tail_lights) {
        add_glow(j, "TailL", "box", {-0.8f, 1.05f, -1.91f}, {0.16f, 0.12f, 0.03f}, pal::kRed);
        add_glow(j, "TailR", "box", {0.8f, 1.05f, -1.91f}, {0.16f, 0.12f, 0.03f}, pal::kRed);
    }
    // The height 0.42 is half of kWheelDiameter, so the tyres just touch y = 0; a new diameter
    // needs a new height here. Half of kTrack puts the wheel centres 0.92 to either side.
    if (wheels)
        for (float z : {kAxle, -kAxle})
            for (int side = -1; side <= 1; side += 2)
                add_rod(j, "Wheel", {kTrack * 0.5f * static_cast<float>(side), 0.42f, z}, kWheelDiameter, 0.32f,
                        pal::kBlack);
}

IRONCONVOY_COMPONENT(JeepModel) {
    type.field("body_color", &JeepModel::body_color)
        .field("wheels", &JeepModel::wheels)
        .field("tail_lights", &JeepModel::tail_lights)
        .field("see_through", &JeepModel::see_through)
        .method("rebuild", &JeepModel::rebuild);
}
