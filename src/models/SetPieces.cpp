/*
 * Builds scenery for a scene from boxes, cylinders, spheres and capsules, in metres, with y = 0 as
 * the ground. Most functions make one named group at the given place and add parts in that group's
 * own space, so the group can be moved or turned as a whole; ground_and_hills instead adds
 * straight to the parent. Nothing is kept between calls. Variation comes from part_hash, so the
 * same arguments build the same scenery again.
 */
#include "models/SetPieces.h"

#include <cmath>
#include <string>

#include "models/JeepModel.h"
#include "models/ModelParts.h"
#include "platform/engine/scene_object.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using namespace model_parts;
namespace pal = model_parts::palette;

namespace {

constexpr Color kWindowLit = rgb(0xF4C25A);
constexpr Color kWindowDark = rgb(0x1E2A36);
constexpr Color kCanvas = rgb(0x5B6138);
constexpr Color kPine = rgb(0x2E3F26);
constexpr Color kSandbag = rgb(0x9C8A62);

} // namespace

namespace set_pieces {

void barracks(SceneObject& parent, Vec3 at, float heading, float length) {
    SceneObject& b = add_piece(parent, "Barracks", at, heading);
    add_box(b, "Plinth", {0, 0.15f, 0}, {length + 0.3f, 0.3f, 5.3f}, pal::kConcrete);
    add_box(b, "Walls", {0, 1.6f, 0}, {length, 2.6f, 5.0f}, rgb(0x6E6A4E));
    // Two roof slabs meeting at the ridge.
    add_box(b, "RoofL", {0, 3.35f, -1.3f}, {length + 0.6f, 0.18f, 3.1f}, rgb(0x3E4636), {-25, 0, 0});
    // Each slab is 3.1 m deep and tilted 25 degrees, so it covers about 2.8 m of depth: from just
    // past the ridge at z = 0 to about 2.7, an eave beyond the wall face at 2.5. The ridge comes
    // out near 4.0 m, from 3.35 + 1.55 * sin 25.
    add_box(b, "RoofR", {0, 3.35f, 1.3f}, {length + 0.6f, 0.18f, 3.1f}, rgb(0x3E4636), {25, 0, 0});
    add_box(b, "Gable", {0, 3.2f, 0}, {length - 0.05f, 1.1f, 2.6f}, rgb(0x6E6A4E));
    // The wall face is at 2.5, so a door 0.05 thick centred at 2.51 stands out by 0.035 m. Flush
    // faces would flicker against each other.
    add_box(b, "Door", {0, 1.3f, -2.51f}, {1.2f, 2.0f, 0.05f}, rgb(0x3A2E22));
    add_box(b, "DoorB", {0, 1.3f, 2.51f}, {1.2f, 2.0f, 0.05f}, rgb(0x3A2E22));
    // One window for each full 2.4 m. A length of 13 gives 5, with centres at -5.3, -2.9, -0.5,
    // 1.9 and 4.3; the one at -0.5 is then skipped. Below 2.4 m there are none.
    const int windows = static_cast<int>(length / 2.4f);
    for (int i = 0; i < windows; ++i) {
        const float x = -length * 0.5f + 1.2f + static_cast<float>(i) * 2.4f;
        // A window is 1 m wide and the door 1.2 m, so a window centred this close to the middle
        // would cut into the door.
        if (std::fabs(x) < 1.0f) continue;
        for (int side = -1; side <= 1; side += 2) {
            // About two windows in three are lit. The side is part of the hash, so the two long
            // walls get their own patterns.
            const bool lit = part_hash(i, side) % 3 != 0;
            add_glow(b, "Window", "box", {x, 1.9f, 2.52f * static_cast<float>(side)}, {1.0f, 0.8f, 0.04f},
                     lit ? kWindowLit : kWindowDark);
        }
    }
    add_box(b, "Chimney", {length * 0.3f, 3.9f, 0.6f}, {0.5f, 1.0f, 0.5f}, pal::kConcrete);
}

void watchtower(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& t = add_piece(parent, "Watchtower", at, heading);
    const Color wood = rgb(0x5E4630);
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: bit 0 chooses the x side and bit 1 the z side, so
        // 0 to 3 visit each corner once.
        const float x = (i & 1) ? 1.1f : -1.1f;
        const float z = (i & 2) ? 1.1f : -1.1f;
        add_box(t, "Leg", {x, 3.0f, z}, {0.22f, 6.0f, 0.22f}, wood);
    }
    // One brace for each side of the tower, with opposite sides leaning opposite ways. At 35
    // degrees a 3.2 m brace spans about 1.8 m of the 2.2 m between legs.
    add_box(t, "BraceA", {0, 2.2f, -1.1f}, {0.1f, 3.2f, 0.1f}, wood, {0, 0, 35});
    add_box(t, "BraceB", {0, 2.2f, 1.1f}, {0.1f, 3.2f, 0.1f}, wood, {0, 0, -35});
    add_box(t, "BraceC", {-1.1f, 2.2f, 0}, {0.1f, 3.2f, 0.1f}, wood, {35, 0, 0});
    add_box(t, "BraceD", {1.1f, 2.2f, 0}, {0.1f, 3.2f, 0.1f}, wood, {-35, 0, 0});
    // The legs end at 6.0 and the floor starts at 5.95, so they sink in slightly and leave no gap.
    // The hut's bottom, 6.75 - 0.6 = 6.15, rests on the floor's top.
    add_box(t, "Floor", {0, 6.05f, 0}, {3.0f, 0.2f, 3.0f}, wood);
    add_box(t, "Hut", {0, 6.75f, 0}, {2.2f, 1.2f, 2.2f}, rgb(0x4E5436));
    add_box(t, "Slit", {0, 6.95f, -1.11f}, {1.6f, 0.35f, 0.04f}, pal::kBlack);
    add_box(t, "SlitB", {0, 6.95f, 1.11f}, {1.6f, 0.35f, 0.04f}, pal::kBlack);
    add_box(t, "Rail", {0, 6.65f, -1.5f}, {3.0f, 0.9f, 0.08f}, rgb(0x4E5436));
    add_box(t, "RailB", {0, 6.65f, 1.5f}, {3.0f, 0.9f, 0.08f}, rgb(0x4E5436));
    add_box(t, "Roof", {0, 7.55f, 0}, {3.4f, 0.2f, 3.4f}, rgb(0x3A3F30));
    add_glow(t, "Searchlight", "cylinder", {1.2f, 7.75f, -1.2f}, {0.35f, 0.3f, 0.35f}, rgb(0xFFF0C0));
}

void flag(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& f = add_piece(parent, "Flag", at, heading);
    add_part(f, "Base", "cylinder", {0, 0.15f, 0}, {1.0f, 0.3f, 1.0f}, pal::kConcrete);
    add_part(f, "Pole", "cylinder", {0, 4.0f, 0}, {0.1f, 8.0f, 0.1f}, pal::kSteel);
    add_part(f, "Knob", "sphere", {0, 8.05f, 0}, {0.18f, 0.18f, 0.18f}, pal::kAmber);
    // Olive field, amber band and a pale star patch.
    add_box(f, "Cloth", {1.0f, 7.2f, 0}, {1.9f, 1.2f, 0.04f}, pal::kOliveDark);
    // Cloth, band and star share one middle plane and grow thicker in turn (0.04, 0.05, 0.06), so
    // each shows 5 mm proud of the last on both faces. Equal thickness would make them flicker.
    add_box(f, "Band", {1.0f, 7.2f, 0}, {1.92f, 0.22f, 0.05f}, pal::kAmber);
    add_box(f, "Star", {0.45f, 7.2f, 0}, {0.4f, 0.4f, 0.06f}, pal::kWhite, {0, 0, 45});
}

void fence_ring(SceneObject& parent, Vec3 at, float radius, int posts) {
    SceneObject& f = add_group(parent, "Fence", at);
    const float step = 2.0f * engine::kPi / static_cast<float>(posts);
    // The straight distance between neighbouring posts, not the arc. With radius 10 and 8 posts
    // the step is 45 degrees and the span is 20 * sin 22.5, about 7.65 m.
    const float span = 2.0f * radius * std::sin(step * 0.5f);
    for (int i = 0; i < posts; ++i) {
        const float a = step * static_cast<float>(i);
        const Vec3 p{radius * std::sin(a), 0, radius * std::cos(a)};
        add_box(f, "Post", p + Vec3{0, 1.1f, 0}, {0.14f, 2.2f, 0.14f}, pal::kSteelDark);
        const float mid = a + step * 0.5f;
        // The middle of a chord lies inside the circle, at radius * cos(step / 2): about 9.24 m
        // for radius 10 and 8 posts.
        const Vec3 m{radius * std::cos(step * 0.5f) * std::sin(mid), 0, radius * std::cos(step * 0.5f) * std::cos(mid)};
        const float heading = mid * engine::kRad2Deg + 90.0f;
        add_box(f, "Rail", m + Vec3{0, 2.0f, 0}, {span, 0.05f, 0.05f}, pal::kSteel, {0, heading, 0});
        add_box(f, "Rail", m + Vec3{0, 1.2f, 0}, {span, 0.05f, 0.05f}, pal::kSteel, {0, heading, 0});
        add_box(f, "Mesh", m + Vec3{0, 1.1f, 0}, {span, 1.9f, 0.02f}, rgb(0x3C4145), {0, heading, 0});
    }
}

void truck(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& t = add_piece(parent, "Truck", at, heading);
    const Color body = pal::kOlive;
    add_box(t, "Chassis", {0, 0.85f, 0}, {2.2f, 0.3f, 7.0f}, pal::kSteelDark);
    add_box(t, "Cab", {0, 1.85f, 2.6f}, {2.3f, 1.7f, 1.8f}, body);
    add_box(t, "Hood", {0, 1.45f, 3.75f}, {2.1f, 0.9f, 0.9f}, body);
    add_box(t, "Windscreen", {0, 2.25f, 3.51f}, {2.0f, 0.6f, 0.03f}, pal::kGlass, {-10, 0, 0});
    add_box(t, "Grille", {0, 1.35f, 4.21f}, {1.5f, 0.6f, 0.03f}, pal::kBlack);
    add_glow(t, "LampL", "box", {-0.8f, 1.45f, 4.22f}, {0.3f, 0.2f, 0.03f}, rgb(0xFFF0C0));
    add_glow(t, "LampR", "box", {0.8f, 1.45f, 4.22f}, {0.3f, 0.2f, 0.03f}, rgb(0xFFF0C0));
    add_box(t, "Bed", {0, 1.3f, -1.1f}, {2.3f, 0.6f, 4.6f}, body);
    // The canvas cover: a box with a rounded top.
    add_box(t, "Canvas", {0, 2.3f, -1.1f}, {2.25f, 1.4f, 4.5f}, kCanvas);
    // The size is given before the turn about X: 4.5 becomes the length along the truck and 0.8
    // the height. Centred on the canvas box's top at 3.0, its upper half makes a low arch that
    // peaks at 3.4 m.
    add_part(t, "CanvasTop", "cylinder", {0, 3.0f, -1.1f}, {2.25f, 4.5f, 0.8f}, kCanvas, {90, 0, 0});
    add_box(t, "Star", {-1.16f, 1.85f, 2.6f}, {0.02f, 0.5f, 0.5f}, pal::kWhite);
    add_box(t, "StarR", {1.16f, 1.85f, 2.6f}, {0.02f, 0.5f, 0.5f}, pal::kWhite);
    // Three axles, the front one under the cab. The wheel centres sit at 0.55, half the 1.1 m
    // diameter, so the tyres just touch the ground.
    const float axles[] = {2.7f, -1.0f, -2.6f};
    for (float z : axles)
        for (int side = -1; side <= 1; side += 2)
            add_rod(t, "Wheel", {1.0f * static_cast<float>(side), 0.55f, z}, 1.1f, 0.4f, pal::kBlack);
}

void jeep(SceneObject& parent, Vec3 at, float heading) {
    // The model's fields keep their defaults, so this jeep stands on its own four fixed wheels.
    add_piece(parent, "Jeep", at, heading).add_component<JeepModel>();
}

void crate_stack(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& c = add_piece(parent, "Crates", at, heading);
    add_box(c, "Crate", {0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, pal::kWood);
    add_box(c, "Crate", {1.05f, 0.5f, 0.1f}, {1.0f, 1.0f, 1.0f}, rgb(0x6A4A2C), {0, 8, 0});
    // The lower crates are 1 m tall, so a centre at 1.5 rests this one on both of them.
    add_box(c, "Crate", {0.5f, 1.5f, 0.05f}, {1.0f, 1.0f, 1.0f}, rgb(0x86603A), {0, -6, 0});
    add_box(c, "AmmoBox", {-0.9f, 0.25f, 0.2f}, {0.7f, 0.5f, 0.4f}, pal::kOliveDark);
    add_box(c, "AmmoBox", {-0.9f, 0.75f, 0.2f}, {0.7f, 0.5f, 0.4f}, pal::kOlive, {0, 10, 0});
    add_box(c, "Slat", {0, 0.5f, -0.51f}, {1.0f, 0.12f, 0.02f}, rgb(0x4A3420));
    add_box(c, "SlatB", {1.05f, 0.5f, -0.41f}, {1.0f, 0.12f, 0.02f}, rgb(0x4A3420), {0, 8, 0});
    add_rod(c, "Drum", {2.2f, 0.6f, -0.3f}, 0.7f, 1.2f, rgb(0x3F5230), false);
}

void sandbags(SceneObject& parent, Vec3 at, float heading, float length) {
    SceneObject& s = add_piece(parent, "Sandbags", at, heading);
    // Length 3 gives 4 bags in the even rows, at x = -1.15, -0.45, 0.25 and 0.95. The odd row has
    // one fewer, shifted half a bag to lie over the joints: -0.8, -0.1 and 0.6. Under 0.7 m no bag
    // is made.
    const int count = static_cast<int>(length / 0.7f);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < count - row % 2; ++i) {
            const float x = -length * 0.5f + 0.35f + static_cast<float>(i) * 0.7f + static_cast<float>(row % 2) * 0.35f;
            // The hash picks one of three tones: 0.9, 0.95 or 1.0.
            const float tone = 0.9f + 0.1f * static_cast<float>(part_hash(i, row) % 3) / 2.0f;
            // Turned 90 degrees about Z, the capsule's 0.7 lies along the wall and its 0.34 stands
            // upright. Rows are 0.3 apart, so each sinks 4 cm into the one below.
            add_part(s, "Bag", "capsule", {x, 0.17f + 0.3f * static_cast<float>(row), 0}, {0.34f, 0.7f, 0.5f},
                     shade(kSandbag, tone), {0, 0, 90});
        }
}

void tree(SceneObject& parent, Vec3 at, float height) {
    SceneObject& t = add_group(parent, "Tree", at);
    add_part(t, "Trunk", "cylinder", {0, height * 0.2f, 0}, {0.3f, height * 0.4f, 0.3f}, rgb(0x4A3422));
    for (int i = 0; i < 3; ++i) {
        const float f = static_cast<float>(i);
        // Crowns narrow and darken upwards. For a height of 10 they are 5.5, 4.1 and 2.7 wide with
        // centres at 4.2, 6.2 and 8.2; the top one ends at 9.9, so `height` is close to the whole
        // tree's height.
        const float w = height * (0.55f - 0.14f * f);
        add_part(t, "Crown", "sphere", {0, height * (0.42f + 0.2f * f), 0}, {w, height * 0.34f, w},
                 shade(kPine, (1.0f - 0.1f * f)));
    }
}

void tent(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& t = add_piece(parent, "Tent", at, heading);
    // The sides lean towards each other. Half of 2.6 m at 38 degrees is 0.8 m across and 1.02 m
    // up, so this one rises from x = -1.75 near the ground to about -0.15.
    add_box(t, "SideL", {-0.95f, 1.05f, 0}, {0.12f, 2.6f, 4.0f}, kCanvas, {0, 0, -38});
    add_box(t, "SideR", {0.95f, 1.05f, 0}, {0.12f, 2.6f, 4.0f}, kCanvas, {0, 0, 38});
    add_box(t, "Back", {0, 0.9f, -1.98f}, {2.6f, 1.8f, 0.05f}, shade(kCanvas, 0.85f));
    add_box(t, "Door", {0, 0.7f, 2.0f}, {0.9f, 1.4f, 0.04f}, pal::kBlack);
}

void gun_rack(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& r = add_piece(parent, "GunRack", at, heading);
    add_box(r, "Base", {0, 0.1f, 0}, {2.4f, 0.2f, 0.5f}, pal::kSteelDark);
    add_box(r, "Bar", {0, 1.3f, -0.1f}, {2.4f, 0.1f, 0.1f}, pal::kSteelDark);
    add_box(r, "EndL", {-1.15f, 0.7f, 0}, {0.1f, 1.4f, 0.5f}, pal::kSteelDark);
    add_box(r, "EndR", {1.15f, 0.7f, 0}, {0.1f, 1.4f, 0.5f}, pal::kSteelDark);
    for (int i = 0; i < 6; ++i) {
        // Six guns 0.36 apart run from -0.9 to 0.9, inside the end plates at 1.15; another count
        // needs another spacing.
        const float x = -0.9f + static_cast<float>(i) * 0.36f;
        add_box(r, "Rifle", {x, 0.8f, 0}, {0.06f, 1.3f, 0.1f}, pal::kGunMetal, {0, 0, 4});
        add_box(r, "Stock", {x, 0.3f, 0.02f}, {0.08f, 0.35f, 0.16f}, pal::kOliveDark);
        add_box(r, "Mag", {x, 0.85f, 0.1f}, {0.05f, 0.22f, 0.08f}, pal::kBlack);
    }
}

void building(SceneObject& parent, Vec3 at, Vec3 size, Color wall, int seed) {
    SceneObject& b = add_group(parent, "Building", at);
    add_box(b, "Block", {0, size.y * 0.5f, 0}, size, wall);
    add_box(b, "Ledge", {0, size.y + 0.15f, 0}, {size.x + 0.3f, 0.3f, size.z + 0.3f}, shade(wall, 0.75f));
    add_box(b, "RoofBox", {size.x * 0.2f, size.y + 0.7f, 0}, {1.6f, 1.0f, 1.6f}, shade(pal::kConcrete, 0.8f));
    // Window centres start at 2.5 m and rise by 3. A 12 m block gets 3 floors, at 2.5, 5.5 and
    // 8.5; the formula keeps the top row over 1 m below the roof. Under 4.5 m there are no
    // windows.
    const int floors = static_cast<int>((size.y - 1.5f) / 3.0f);
    // Windows on all four faces, a few lit.
    for (int face = 0; face < 4; ++face) {
        const bool along_x = face < 2;
        const float width = along_x ? size.x : size.z;
        // Half the block plus 0.03 puts the inner side of a 0.05 pane 5 mm clear of the wall.
        // Faces 0 and 1 look along z, 2 and 3 along x.
        const float off = (along_x ? size.z : size.x) * 0.5f + 0.03f;
        const float sign = (face % 2 == 0) ? -1.0f : 1.0f;
        const int columns = static_cast<int>(width / 2.2f);
        for (int f = 0; f < floors; ++f)
            for (int c = 0; c < columns; ++c) {
                // Width left over after whole 2.2 m columns is split between both ends. A 10 m
                // face has 4 columns and 1.2 m left, so the centres are -3.3, -1.1, 1.1 and 3.3.
                const float u = -width * 0.5f + 1.1f + static_cast<float>(c) * 2.2f + (width - 2.2f * static_cast<float>(columns)) * 0.5f;
                const float y = 2.5f + static_cast<float>(f) * 3.0f;
                const bool lit = part_hash(seed * 31 + face * 7 + c, f) % 5 == 0;
                const Color glass = lit ? kWindowLit : kWindowDark;
                const Vec3 p = along_x ? Vec3{u, y, off * sign} : Vec3{off * sign, y, u};
                const Vec3 s = along_x ? Vec3{1.2f, 1.5f, 0.05f} : Vec3{0.05f, 1.5f, 1.2f};
                // Only lit windows are unlit-shaded and keep their brightness in the dark; the
                // others take the scene's light like the wall.
                if (lit) add_glow(b, "Window", "box", p, s, glass);
                else add_box(b, "Window", p, s, glass);
            }
    }
}

void street_lamp(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& l = add_piece(parent, "StreetLamp", at, heading);
    add_part(l, "Pole", "cylinder", {0, 2.5f, 0}, {0.14f, 5.0f, 0.14f}, pal::kSteelDark);
    add_box(l, "Arm", {0.5f, 4.95f, 0}, {1.0f, 0.1f, 0.1f}, pal::kSteelDark);
    add_glow(l, "Head", "box", {0.95f, 4.85f, 0}, {0.5f, 0.14f, 0.3f}, rgb(0xFFE2A0));
}

void ground_and_hills(SceneObject& parent, float radius, Color ground, Color hills) {
    // The disc is 0.1 thick and centred at -0.05, so its top is exactly y = 0, where the other
    // pieces stand.
    add_part(parent, "Ground", "cylinder", {0, -0.05f, 0}, {radius * 2.0f, 0.1f, radius * 2.0f}, ground);
    constexpr int kHills = 14;
    for (int i = 0; i < kHills; ++i) {
        const float a = 2.0f * engine::kPi * static_cast<float>(i) / kHills;
        // Distances are 0.8, 0.95 or 1.1 times the radius, so some hills are centred beyond the
        // ground's edge. The different second arguments to part_hash keep distance, width and
        // height from varying together.
        const float r = radius * (0.8f + 0.15f * static_cast<float>(part_hash(i, 3) % 3));
        const float w = 18.0f + static_cast<float>(part_hash(i, 5) % 12);
        const float h = 5.0f + static_cast<float>(part_hash(i, 9) % 8);
        // The spheres are centred at ground level, so only the upper half shows. That is why the
        // height is doubled: h, from 5 to 12 m, is what stands above the ground.
        add_part(parent, "Hill", "sphere", {r * std::sin(a), 0, r * std::cos(a)}, {w, h * 2.0f, w * 0.7f}, hills,
                 {0, a * engine::kRad2Deg + 90.0f, 0});
    }
}

} // namespace set_pieces
