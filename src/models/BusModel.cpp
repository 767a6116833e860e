/*
 * Builds the bus out of boxes, rods and glowing parts, all hung under one holder object. Creation
 * runs rebuild() once; it works out the wall positions from the class constants, then places the
 * shell, lamps, sides, wheels and interior in turn. The fields are read only during that pass, so
 * a later change to one shows after the next rebuild(). Heights of the shell are measured from
 * kFloor or from the roof line, z = 0 is the middle of the full length, and paired parts are
 * mirrored by a side of -1 or +1.
 */
#include "models/BusModel.h"

#include <string>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

using engine::SceneObject;
using engine::Vec3;
namespace pal = model_parts::palette;

namespace {
constexpr float kWall = 0.06f;          // panel thickness
constexpr float kBodyHeight = 2.45f;
// These two heights move the side panels, pillars and panes together; the front and back walls
// carry their own numbers and do not follow.
constexpr float kWindowLow = 1.35f;     // above the body's bottom
constexpr float kWindowHigh = 2.2f;
// Bound to the spacing in rebuild(): the seventh pane ends at z = -4.22, ahead of the back wall at
// -5.25. An eighth would end at -5.40, beyond the wall, and give the last pillar a negative
// length.
constexpr int kWindows = 7;
constexpr engine::Color kSeat = model_parts::rgb(0x5A2E24);
constexpr engine::Color kTrim = model_parts::rgb(0x2A2D30);
constexpr engine::Color kGlassTint{0.16f, 0.24f, 0.32f, 0.45f};
} // namespace

void BusModel::on_created() { rebuild(); }

void BusModel::rebuild() {
    using namespace model_parts;
    // See-through panes for a drivable vehicle (the driver looks out); plain dark glass for
    // the menus, which keeps their frames free of blended surfaces.
    auto glass = [this](SceneObject& parent, std::string name, engine::Vec3 at, engine::Vec3 size, engine::Color tint) -> SceneObject& {
        // The tint, with its alpha of 0.45, counts only here; opaque panes ignore it and take the
        // palette's glass colour.
        if (see_through) return add_glass(parent, std::move(name), at, size, tint);
        return add_box(parent, std::move(name), at, size, pal::kGlass);
    };
    SceneObject& bus = fresh_holder(object(), "Bus");
    const float half_w = kWidth * 0.5f;
    const float half_l = kLength * 0.5f;
    const float front = half_l - 0.6f; // the front wall; the hood stands out ahead of it
    const float back = -half_l;
    // The body runs from 4.65 to -5.25, so it is 9.9 long and its middle lies at z = -0.3, not at
    // the origin.
    const float body_len = front - back;
    const float body_mid = (front + back) * 0.5f;
    const float top = kFloor + kBodyHeight;
    const float low_h = kWindowLow;
    // Low panel 1.35, pane 0.85 and this strip 0.25 add up to the body height of 2.45, so the side
    // wall closes without a gap.
    const float high_h = kBodyHeight - kWindowHigh;

    // Floor, roof and the two ends.
    add_box(bus, "Floor", {0, kFloor + 0.05f, body_mid}, {kWidth, 0.1f, body_len}, pal::kSteelDark);
    add_box(bus, "Roof", {0, top - 0.05f, body_mid}, {kWidth, 0.1f, body_len}, body_color);
    add_box(bus, "RoofTop", {0, top + 0.02f, body_mid}, {kWidth - 0.2f, 0.06f, body_len - 0.2f}, pal::kWhite);
    // Front wall: low panel, the windscreen above it, posts at its edges.
    add_box(bus, "FrontLow", {0, kFloor + 0.6f, front}, {kWidth, 1.2f, kWall}, body_color);
    glass(bus, "Windscreen", {0, kFloor + 1.72f, front}, {kWidth - 0.3f, 1.0f, 0.02f}, kGlassTint);
    add_box(bus, "FrontTop", {0, top - 0.12f, front}, {kWidth, 0.25f, kWall}, body_color);
    // The windscreen reaches x = 1.1 and each post covers 1.09 to 1.25, so pane and post overlap
    // by a centimetre.
    for (int side = -1; side <= 1; side += 2)
        add_box(bus, side < 0 ? "PostL" : "PostR", {(half_w - 0.08f) * static_cast<float>(side), kFloor + 1.72f, front},
                {0.16f, 1.0f, kWall}, body_color);
    add_box(bus, "Hood", {0, kFloor + 0.6f, half_l - 0.3f}, {kWidth - 0.1f, 1.2f, 0.6f}, body_color);
    // Centred a centimetre ahead of the hood's face, so its front stands 3 cm proud; two surfaces
    // in the same plane would flicker.
    add_box(bus, "Grille", {0, kFloor + 0.55f, half_l + 0.01f}, {1.3f, 0.55f, 0.04f}, pal::kBlack);
    // Back wall with the rear window.
    add_box(bus, "BackLow", {0, kFloor + 0.7f, back}, {kWidth, 1.4f, kWall}, body_color);
    glass(bus, "RearWindow", {0, kFloor + 1.8f, back}, {kWidth - 0.6f, 0.8f, 0.02f}, kGlassTint);
    add_box(bus, "BackTop", {0, top - 0.22f, back}, {kWidth, 0.45f, kWall}, body_color);
    // These posts are wider than the front ones because the rear window is narrower: it ends at x
    // = 0.95, where the post begins.
    for (int side = -1; side <= 1; side += 2)
        add_box(bus, side < 0 ? "BackPostL" : "BackPostR", {(half_w - 0.15f) * static_cast<float>(side), kFloor + 1.8f, back},
                {0.3f, 0.8f, kWall}, body_color);
    add_box(bus, "Bumper", {0, kFloor + 0.05f, half_l + 0.05f}, {kWidth + 0.05f, 0.22f, 0.12f}, pal::kBlack);
    add_box(bus, "RearBumper", {0, kFloor + 0.05f, -half_l - 0.05f}, {kWidth + 0.05f, 0.22f, 0.12f}, pal::kBlack);
    add_glow(bus, "LampL", "box", {-half_w + 0.3f, kFloor + 0.6f, half_l + 0.01f}, {0.3f, 0.22f, 0.03f}, rgb(0xFFF2C0));
    add_glow(bus, "LampR", "box", {half_w - 0.3f, kFloor + 0.6f, half_l + 0.01f}, {0.3f, 0.22f, 0.03f}, rgb(0xFFF2C0));

    if (tail_lights)
        for (int side = -1; side <= 1; side += 2)
            add_glow(bus, side < 0 ? "TailL" : "TailR", "box",
                     {(half_w - 0.25f) * static_cast<float>(side), kFloor + 0.7f, back - 0.04f}, {0.22f, 0.3f, 0.03f},
                     pal::kRed);

    // Side walls: a low panel, a high strip, and pillars between the windows.
    for (int side = -1; side <= 1; side += 2) {
        const float sx = static_cast<float>(side);
        // Half the panel thickness inwards, which puts the outer face exactly at half_w.
        const float x = (half_w - kWall * 0.5f) * sx;
        const std::string s = side < 0 ? "L" : "R";
        add_box(bus, "Side" + s, {x, kFloor + low_h * 0.5f, body_mid}, {kWall, low_h, body_len}, body_color);
        add_box(bus, "Cant" + s, {x, top - high_h * 0.5f, body_mid}, {kWall, high_h, body_len}, body_color);
        // Pushed outwards by 0.035, the thin stripe covers x = 1.245 to 1.265: its inner edge is
        // sunk in the wall and 1.5 cm shows.
        add_box(bus, "Stripe" + s, {x + 0.035f * sx, kFloor + 1.05f, body_mid}, {0.02f, 0.1f, body_len - 0.1f}, pal::kBlack);
        add_box(bus, "Skirt" + s, {x + 0.035f * sx, kFloor + 0.12f, body_mid}, {0.02f, 0.16f, body_len - 0.1f}, pal::kBlack);
        const float win_h = kWindowHigh - kWindowLow;
        const float win_y = kFloor + (kWindowLow + kWindowHigh) * 0.5f;
        // Seven windows from behind the driver to the back, pillars between and around them.
        float edge = front;
        // edge carries the rear end of the previous pane, starting at the front wall. Panes are
        // 0.98 long at a pitch of 1.18, which leaves pillars of 0.2. The first pane spans 3.84 to
        // 2.86, so the first pillar fills 4.65 to 3.84.
        for (int i = 0; i < kWindows; ++i) {
            const float z = half_l - 1.9f - static_cast<float>(i) * 1.18f;
            const float w0 = z + 0.49f, w1 = z - 0.49f;
            add_box(bus, "Pillar" + s + std::to_string(i), {x, win_y, (edge + w0) * 0.5f}, {kWall, win_h, edge - w0},
                    body_color);
            glass(bus, "Window" + s + std::to_string(i), {x, win_y, z}, {0.02f, win_h, 0.98f}, kGlassTint);
            edge = w1;
        }
        // Closes what is left behind the last pane, from -4.22 to -5.25; it relies on edge still
        // holding the value from the final pass of the loop.
        add_box(bus, "PillarBack" + s, {x, win_y, (edge + back) * 0.5f}, {kWall, win_h, edge - back}, body_color);
        add_box(bus, "Mirror" + s, {x + 0.18f * sx, kFloor + 1.6f, half_l - 0.6f}, {0.06f, 0.35f, 0.12f}, pal::kBlack);
        if (wheels) {
            // The rear pair is 1.05 apart, just over the wheel diameter of 1.0, so the tyres do
            // not touch.
            const float axles[] = {kFrontAxle, kRearAxle, kRearAxle - 1.05f};
            for (int a = 0; a < 3; ++a) {
                const float wx = (half_w - 0.1f) * sx; // proud of the body, as real tyres are
                // The centre height of 0.5 is half of kWheelDiameter, so the tyre rests on the
                // ground; change both together. The wheel centres at x = 1.15 on either side agree
                // with kTrack.
                add_rod(bus, "Wheel" + s + std::to_string(a), {wx, 0.5f, axles[a]}, kWheelDiameter, 0.36f, pal::kBlack);
                add_rod(bus, "Hub" + s + std::to_string(a), {wx + 0.1f * sx, 0.5f, axles[a]}, 0.45f, 0.2f, pal::kSteel);
            }
        }
    }

    // Inside: dashboard, the driver's seat, then pairs of seats either side of the aisle.
    add_box(bus, "Dashboard", {0, kFloor + 0.8f, front - 0.3f}, {kWidth - 0.2f, 0.4f, 0.5f}, kTrim);
    add_box(bus, "Gauges", {kDriverSeat.x, kFloor + 1.02f, front - 0.5f}, {0.5f, 0.05f, 0.12f}, pal::kBlack, {-25, 0, 0});
    // kDriverSeat.y is the top of the cushion, so the 0.2 high box is centred 0.1 below it.
    add_box(bus, "DriverSeat", {kDriverSeat.x, kDriverSeat.y - 0.1f, kDriverSeat.z}, {0.55f, 0.2f, 0.5f}, pal::kBlack);
    add_box(bus, "DriverBack", {kDriverSeat.x, kDriverSeat.y + 0.3f, kDriverSeat.z - 0.3f}, {0.55f, 0.7f, 0.12f},
            pal::kBlack, {-8, 0, 0});
    add_box(bus, "Barrier", {0.1f, kFloor + 0.6f, kDriverSeat.z - 0.65f}, {0.9f, 0.9f, 0.05f}, pal::kSteel);
    for (int row = 0; row < 7; ++row) {
        // Rows run from z = 2.25 to -4.05, measured from the driver's seat; moving that seat moves
        // them all.
        const float z = kDriverSeat.z - 1.5f - static_cast<float>(row) * 1.05f;
        for (int side = -1; side <= 1; side += 2) {
            // Each seat covers 0.205 to 1.155 from the centre line, leaving an aisle of 0.41 and
            // clearing the wall's inner face at 1.19.
            const float x = 0.68f * static_cast<float>(side);
            add_box(bus, "Seat", {x, kFloor + 0.5f, z}, {0.95f, 0.18f, 0.45f}, kSeat);
            add_box(bus, "SeatBack", {x, kFloor + 0.85f, z - 0.25f}, {0.95f, 0.6f, 0.1f}, kSeat);
        }
    }
}

// The fields registered here are exactly the ones rebuild() reads.
IRONCONVOY_COMPONENT(BusModel) {
    type.field("body_color", &BusModel::body_color)
        .field("wheels", &BusModel::wheels)
        .field("tail_lights", &BusModel::tail_lights)
        .field("see_through", &BusModel::see_through)
        .method("rebuild", &BusModel::rebuild);
}
