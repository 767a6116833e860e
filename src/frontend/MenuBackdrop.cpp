/*
 * Builds one of four menu scenes from primitives and figures, then turns it as a whole. Creation
 * runs a rebuild, which makes a holder object, lets the builder chosen by `variant` fill it and
 * keeps a reference to it; each frame then advances one angle and writes it to that holder. The
 * parts are placed in the holder's local space, so they need no updates of their own to turn. The
 * soldier helper sets fields after adding its component, and so relies on the construction batch
 * the rebuild holds open.
 */
#include "frontend/MenuBackdrop.h"

#include <cmath>
#include <string>

#include "models/SetPieces.h"
#include "models/BusModel.h"
#include "models/ModelParts.h"
#include "frontend/RobotFigure.h"
#include "models/SoldierFigure.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

using engine::SceneObject;
using engine::Vec3;
using namespace model_parts;
namespace pal = model_parts::palette;
namespace props = set_pieces;

namespace {

// Half the span of the ground: builders double it for full lengths, so the road and the streets
// are 140 long.
constexpr float kGroundRadius = 70.0f;

// Call it only while the batch in rebuild() is open: pose and uniform are set after add_component,
// and a figure created at once would be built without them. A heading of 0 faces +Z, 90 faces +X.
SceneObject& soldier(SceneObject& root, Vec3 at, float heading, const char* pose,
                     engine::Color uniform = pal::kOlive) {
    SceneObject& o = add_group(root, "Soldier", at, {0, heading, 0});
    auto* s = o.add_component<SoldierFigure>();
    s->pose = pose;
    s->uniform_color = uniform;
    return o;
}

void robot(SceneObject& root, Vec3 at, float heading) {
    add_group(root, "Robot", at, {0, heading, 0}).add_component<RobotFigure>();
}

void bus(SceneObject& root, Vec3 at, float heading) {
    add_group(root, "ConvoyBus", at, {0, heading, 0}).add_component<BusModel>();
}

// Points on a circle: angle in degrees from the far side (+Z), clockwise seen from above.
Vec3 on_ring(float radius, float degrees) {
    // Sine feeds X and cosine feeds Z, so 0 degrees gives (0, 0, radius) and 90 gives (radius, 0,
    // 0), matching the sense of the headings.
    const float a = degrees * engine::kDeg2Rad;
    return {radius * std::sin(a), 0, radius * std::cos(a)};
}

} // namespace

void MenuBackdrop::on_created() { rebuild(); }

void MenuBackdrop::rebuild() {
    // The figures read their fields when created: hold their creation until all are set.
    engine::ConstructionBatch batch(object().scene().engine());
    SceneObject& root = fresh_holder(object(), "Backdrop");
    holder_ = &root;
    if (variant == "convoy") build_convoy(root);
    else if (variant == "armory") build_armory(root);
    else if (variant == "city") build_city(root);
    else {
        // "base" has no branch of its own and lands here too; the test keeps the warning for names
        // that match no variant.
        if (variant != "base")
            engine::log_warning("MenuBackdrop on \"" + object().name() + "\": unknown variant \"" + variant +
                                "\", showing \"base\"");
        build_base(root);
    }
    // The angle outlives a rebuild, so a new variant appears at the turn the old one had reached
    // instead of jumping back to 0.
    root.transform().set_local_euler_angles({0, angle_, 0});
}

void MenuBackdrop::on_frame() {
    // Empty until the first rebuild, and again if the holder is destroyed; the turn then waits.
    SceneObject* root = holder_.get();
    if (!root) return;
    // Wrapping at 360 keeps the float small, so the small step per frame isn't lost to rounding in
    // a long session. At the default 4 degrees per second a full turn takes 90 seconds.
    angle_ = std::fmod(angle_ + turn_speed * engine::time().unscaled_delta_time(), 360.0f);
    root->transform().set_local_euler_angles({0, angle_, 0});
}

void MenuBackdrop::build_base(SceneObject& root) {
    props::ground_and_hills(root, kGroundRadius, pal::kGround, rgb(0x2C3326));
    add_part(root, "ParadeGround", "cylinder", {0, 0.0f, 0}, {18.0f, 0.04f, 18.0f}, rgb(0x8A8268));
    props::flag(root, {0, 0, 1.5f}, 0);
    // A squad in line saluting the flag, an officer facing them.
    for (int i = 0; i < 5; ++i)
        soldier(root, {-3.0f + 1.5f * static_cast<float>(i), 0, -2.5f}, 0, i == 2 ? "salute" : "stand");
    // Heading 180 looks down -Z, past the flag at z 1.5 to the squad at z -2.5.
    soldier(root, {0.0f, 0, 4.0f}, 180, "salute", pal::kKhaki);
    soldier(root, {6.0f, 0, -3.0f}, 90, "walk");
    soldier(root, {-4.5f, 0, -5.3f}, 170, "aim");
    bus(root, {-7.5f, 0, 1.0f}, 15);
    props::jeep(root, {6.5f, 0, 3.5f}, -20);
    props::sandbags(root, {-4.5f, 0, -6.0f}, -10, 3.5f);
    props::crate_stack(root, {3.5f, 0, 6.5f}, 10);
    props::tent(root, {-2.5f, 0, 7.5f}, 0);
    // The outer ring: barracks, towers, fence and trees.
    props::fence_ring(root, {}, 21.0f, 44);
    for (float a : {20.0f, 95.0f, 200.0f, 275.0f})
        props::barracks(root, on_ring(26.0f, a), a + 90.0f, 12.0f);
    for (float a : {-25.0f, 150.0f})
        props::watchtower(root, on_ring(22.5f, a), a);
    // Steps of 26 degrees run from 13 to 351, nearly closing the circle. Radii cycle through 33,
    // 36 and 39 while the last argument cycles through 7 to 10, so a pairing returns only after 12
    // trees.
    for (int i = 0; i < 14; ++i)
        props::tree(root, on_ring(33.0f + static_cast<float>(i % 3) * 3.0f, 13.0f + 26.0f * static_cast<float>(i)),
                    7.0f + static_cast<float>(i % 4));
}

void MenuBackdrop::build_convoy(SceneObject& root) {
    props::ground_and_hills(root, kGroundRadius, rgb(0x6B6444), rgb(0x3A3A2C));
    // Seven wide about z 2, the road covers z -1.5 to 5.5; the verges, one wide at z -2 and 6,
    // meet its edges exactly. Move one and the others must follow.
    add_box(root, "Road", {0, 0.02f, 2.0f}, {2.0f * kGroundRadius, 0.04f, 7.0f}, pal::kAsphalt);
    for (int i = -16; i <= 16; ++i)
        add_box(root, "Dash", {static_cast<float>(i) * 4.0f, 0.05f, 2.0f}, {2.0f, 0.02f, 0.18f}, pal::kAmber);
    add_box(root, "Verge", {0, 0.01f, -2.0f}, {2.0f * kGroundRadius, 0.03f, 1.0f}, rgb(0x8A7E58));
    add_box(root, "VergeB", {0, 0.01f, 6.0f}, {2.0f * kGroundRadius, 0.03f, 1.0f}, rgb(0x8A7E58));
    // The convoy: a truck, the bus, a truck, a jeep leading.
    props::truck(root, {-10.5f, 0, 2.0f}, 90);
    bus(root, {0.0f, 0, 2.0f}, 90);
    props::truck(root, {10.5f, 0, 2.0f}, 90);
    props::jeep(root, {18.0f, 0, 2.0f}, 90);
    // An escort walking beside it on the near verge.
    for (int i = 0; i < 5; ++i)
        soldier(root, {-7.0f + 3.2f * static_cast<float>(i), 0, -2.0f}, 90, "walk");
    soldier(root, {-4.0f, 0, 7.0f}, 180, "aim");
    soldier(root, {5.0f, 0, 7.2f}, 160, "stand");
    props::sandbags(root, {-4.0f, 0, 8.3f}, 0, 3.0f);
    props::crate_stack(root, {7.0f, 0, 8.5f}, -8);
    // Trees alternate between the two sides of the road, measured from its centre line at z 2. For
    // i = 4: side 1, x -15.6, offset 23 + 3 = 26, so z 28.
    for (int i = 0; i < 18; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        const float x = -30.0f + 3.6f * static_cast<float>(i);
        props::tree(root, {x, 0, 2.0f + side * (23.0f + static_cast<float>(i % 3) * 3.0f)},
                    6.0f + static_cast<float>(i % 4));
    }
}

void MenuBackdrop::build_armory(SceneObject& root) {
    props::ground_and_hills(root, kGroundRadius, rgb(0x5E5C48), rgb(0x2E3328));
    add_box(root, "Apron", {0, 0.02f, 0}, {16.0f, 0.04f, 18.0f}, pal::kConcrete);
    // The hangar: an arch of steel ribs along Z, skinned over the back, open at the front.
    constexpr float kRadius = 6.0f;
    constexpr int kSegments = 12;
    // Parts added to this group use its local space, one unit further along Z than the root: a
    // rack at z 3.5 stands at 4.5 in the backdrop.
    SceneObject& hangar = add_group(root, "Hangar", {0, 0, 1.0f});
    // The chord of one of 12 equal slices of the half circle: 12 * sin(7.5 degrees) is about 1.57,
    // and the extra 0.05 overlaps neighbours to close the joints.
    const float seg_width = 2.0f * kRadius * std::sin(engine::kPi / (2.0f * kSegments)) + 0.05f;
    for (int i = 0; i < kSegments; ++i) {
        // The angle at the middle of the slice, 7.5 degrees for the first and 172.5 for the last.
        // Adding 90 to it for the tilt lays the box along the arch instead of pointing outwards.
        const float t = (static_cast<float>(i) + 0.5f) * engine::kPi / kSegments;
        const Vec3 p{kRadius * std::cos(t), kRadius * std::sin(t), 0};
        const Vec3 tilt{0, 0, t * engine::kRad2Deg + 90.0f};
        for (int r = 0; r < 5; ++r)
            add_box(hangar, "Rib", p + Vec3{0, 0, -6.0f + 3.0f * static_cast<float>(r)}, {seg_width, 0.25f, 0.3f},
                    pal::kSteelDark, tilt);
        // The skin covers the back two thirds and leaves the upper front open.
        add_box(hangar, "Skin", p * 0.98f + Vec3{0, 0, 1.5f}, {seg_width, 0.08f, 9.0f}, rgb(0x4F5848), tilt);
    }
    add_box(hangar, "BackWall", {0, 2.6f, 6.05f}, {11.6f, 5.2f, 0.15f}, rgb(0x444C3E));
    add_glow(hangar, "Lamp", "box", {0, 5.6f, 0}, {0.8f, 0.1f, 0.4f}, rgb(0xFFE6A8));
    add_glow(hangar, "LampB", "box", {0, 5.6f, 4.0f}, {0.8f, 0.1f, 0.4f}, rgb(0xFFE6A8));
    // Inside: racks along both walls, crates at the back, a jeep.
    props::gun_rack(hangar, {-4.0f, 0, 3.5f}, 90);
    // Left racks take heading 90 and right ones -90, so the two rows are turned towards opposite
    // sides.
    props::gun_rack(hangar, {-4.0f, 0, 0.5f}, 90);
    props::gun_rack(hangar, {4.0f, 0, 3.5f}, -90);
    props::gun_rack(hangar, {4.0f, 0, 0.5f}, -90);
    props::crate_stack(hangar, {-1.8f, 0, 4.8f}, 0);
    props::crate_stack(hangar, {1.5f, 0, 4.8f}, 180);
    props::jeep(hangar, {0.5f, 0, -0.5f}, 160);
    soldier(hangar, {-2.0f, 0, 1.5f}, -90, "stand");
    soldier(hangar, {2.5f, 0, -3.0f}, 200, "aim");
    // Outside: the stores overflow and the guard.
    props::crate_stack(root, {-6.5f, 0, -6.0f}, 30);
    props::crate_stack(root, {6.8f, 0, -5.0f}, -20);
    props::sandbags(root, {0, 0, -8.0f}, 0, 4.0f);
    soldier(root, {-3.0f, 0, -7.0f}, 180, "salute");
    soldier(root, {3.2f, 0, -7.2f}, 160, "stand");
    props::truck(root, on_ring(24.0f, 60.0f), 150);
    props::truck(root, on_ring(24.0f, 240.0f), -30);
    props::fence_ring(root, {}, 22.0f, 44);
    for (int i = 0; i < 12; ++i)
        props::tree(root, on_ring(30.0f + static_cast<float>(i % 3) * 4.0f, 30.0f * static_cast<float>(i)),
                    7.0f + static_cast<float>(i % 3));
}

void MenuBackdrop::build_city(SceneObject& root) {
    add_part(root, "Ground", "cylinder", {0, -0.05f, 0}, {2.0f * kGroundRadius, 0.1f, 2.0f * kGroundRadius},
             rgb(0x4A4A48));
    add_box(root, "StreetX", {0, 0.02f, 0}, {2.0f * kGroundRadius, 0.04f, 8.0f}, pal::kAsphalt);
    // Raised 0.01 above the other street: where they cross, tops at equal height would flicker.
    add_box(root, "StreetZ", {0, 0.03f, 0}, {8.0f, 0.04f, 2.0f * kGroundRadius}, pal::kAsphalt);
    for (int i = -12; i <= 12; ++i) {
        // Leaves out the dashes at -4, 0 and 4, which would lie on the crossing; the first kept
        // ones are centred 8 out.
        if (std::abs(i) < 2) continue;
        add_box(root, "DashX", {static_cast<float>(i) * 4.0f, 0.06f, 0}, {2.0f, 0.02f, 0.16f}, pal::kWhite);
        add_box(root, "DashZ", {0, 0.06f, static_cast<float>(i) * 4.0f}, {0.16f, 0.02f, 2.0f}, pal::kWhite);
    }
    for (int i = 0; i < 6; ++i) // the zebra crossing on the near side
        add_box(root, "Zebra", {-2.5f + static_cast<float>(i), 0.06f, -5.5f}, {0.5f, 0.02f, 2.5f}, pal::kWhite);
    bus(root, {-1.8f, 0, 5.0f}, 0);
    props::jeep(root, {5.0f, 0, -1.8f}, 90);
    robot(root, {4.5f, 0, 4.0f}, 200);
    robot(root, {6.5f, 0, 6.0f}, 220);
    robot(root, {-6.0f, 0, -5.5f}, 30);
    soldier(root, {-5.0f, 0, 5.5f}, 120, "aim");
    soldier(root, {-6.0f, 0, 3.0f}, 100, "aim", pal::kKhaki);
    props::sandbags(root, {-5.0f, 0, 6.8f}, 30, 3.0f);
    // On the diagonals, radius 9 puts a lamp about 6.4 out along both axes, clear of the streets'
    // half width of 4.
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f})
        props::street_lamp(root, on_ring(9.0f, a), -a + 90.0f);
    // The skyline: a ring of blocks in the four corners between the streets.
    const engine::Color walls[] = {rgb(0x6A655C), rgb(0x5A6068), rgb(0x7A6E5E), rgb(0x4E5258), rgb(0x6E5A4A)};
    // Counts through all 16 blocks without restarting per quadrant, and stands in for randomness
    // so each rebuild gives the same skyline. Seed 4 yields radius 31, height 26, width 11 and the
    // last wall colour.
    int seed = 0;
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        for (int k = 0; k < 4; ++k) {
            // Blocks stand at 20, 37, 54 and 71 degrees within a quadrant; the wider gap from 71
            // to 110 leaves the street near 90 open.
            const float a = 90.0f * static_cast<float>(quadrant) + 20.0f + 17.0f * static_cast<float>(k);
            const float r = 26.0f + static_cast<float>((seed * 7) % 3) * 5.0f;
            const float height = 10.0f + static_cast<float>((seed * 13) % 6) * 4.0f;
            const float width = 8.0f + static_cast<float>((seed * 5) % 3) * 1.5f;
            props::building(root, on_ring(r, a), {width, height, width}, walls[seed % 5], seed);
            ++seed;
        }
}

// Changing `variant` after creation shows nothing until rebuild() runs, whereas `turn_speed` is
// read each frame.
IRONCONVOY_COMPONENT(MenuBackdrop) {
    type.field("variant", &MenuBackdrop::variant)
        .field("turn_speed", &MenuBackdrop::turn_speed)
        .method("rebuild", &MenuBackdrop::rebuild);
}
