// The world's set pieces beyond the menus' own: fences and walls in straight runs, the
// town's houses and market, the checkpoint, rocks, wrecks and street furniture.
#include <algorithm>
#include <cmath>
#include <string>

#include "models/ModelParts.h"
#include "models/SetPieces.h"
#include "platform/engine/scene_object.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using namespace model_parts;
namespace pal = model_parts::palette;

namespace {

constexpr Color kWindowLit = rgb(0xF4C25A);
constexpr Color kWindowDark = rgb(0x1E2A36);
constexpr Color kRoofTile = rgb(0x7A3B2A);
constexpr Color kRock = rgb(0x77746A);
constexpr Color kBurnt = rgb(0x2A2624);

float f(int i) { return static_cast<float>(i); }

} // namespace

namespace set_pieces {

// The rounded span count fits the fence to the exact length, so the spacing is only near 3 m: a 10
// m run gives 3 spans of 3.33 m. The minimum of one span keeps a short run from dividing by zero.
void fence_run(SceneObject& parent, Vec3 at, float heading, float length) {
    SceneObject& fence = add_piece(parent, "FenceRun", at, heading);
    const int spans = std::max(1, static_cast<int>(std::lround(length / 3.0f)));
    const float span = length / f(spans);
    // The loop includes `spans` itself, because a run has one more post than spans. Three spans
    // make four posts, the first and last exactly on the ends at plus and minus half the length.
    for (int i = 0; i <= spans; ++i)
        add_box(fence, "Post", {-length * 0.5f + f(i) * span, 1.2f, 0}, {0.12f, 2.4f, 0.12f}, pal::kSteelDark);
    add_box(fence, "Mesh", {0, 1.1f, 0}, {length, 2.0f, 0.03f}, rgb(0x3C4145));
    add_box(fence, "Rail", {0, 2.15f, 0}, {length, 0.06f, 0.06f}, pal::kSteel);
    // The wire spans 2.41 to 2.49 m, just clear of the post tops at 2.4 m.
    add_box(fence, "Wire", {0, 2.45f, 0}, {length, 0.08f, 0.08f}, rgb(0x8A9096));
}

void rail_fence(SceneObject& parent, Vec3 at, float heading, float length) {
    SceneObject& fence = add_piece(parent, "RailFence", at, heading);
    // Same fitting as in fence_run with a 2.5 m target: 6 m rounds from 2.4 to 2 spans of 3 m,
    // with three posts.
    const int spans = std::max(1, static_cast<int>(std::lround(length / 2.5f)));
    const float span = length / f(spans);
    for (int i = 0; i <= spans; ++i)
        add_box(fence, "Post", {-length * 0.5f + f(i) * span, 0.6f, 0}, {0.14f, 1.2f, 0.14f}, shade(pal::kWood, 0.8f));
    add_box(fence, "Rail", {0, 0.95f, 0}, {length, 0.1f, 0.06f}, pal::kWood);
    add_box(fence, "Rail", {0, 0.5f, 0}, {length, 0.1f, 0.06f}, pal::kWood);
}

void wall(SceneObject& parent, Vec3 at, float heading, Vec3 size, Color body) {
    SceneObject& w = add_piece(parent, "Wall", at, heading);
    // Alpha acts as the switch, so the default all-zero colour means concrete, and a caller's
    // colour needs a non-zero alpha to be used at all.
    const bool adobe = body.a > 0;
    const Color face = adobe ? body : rgb(0x9A968C);
    add_box(w, "Body", {0, size.y * 0.5f, 0}, size, face);
    add_box(w, "Cap", {0, size.y + 0.06f, 0}, {size.x + 0.1f, 0.12f, size.z + 0.12f},
            adobe ? shade(body, 0.82f) : pal::kConcrete);
    // Counts panels of at least 4 m, and the loop marks only the seams between them. A 12 m wall
    // has 3 panels and joints at x = -2 and 2; one shorter than 8 m has none, and the loop body,
    // with its division, is never reached.
    const int joints = static_cast<int>(size.x / 4.0f);
    for (int i = 1; i < joints; ++i) {
        const float x = -size.x * 0.5f + f(i) * size.x / f(joints);
        // The joint is 2 cm thicker than the wall, so it stands 1 cm proud of both faces instead
        // of sharing their plane.
        add_box(w, "Joint", {x, size.y * 0.5f, 0}, {0.06f, size.y, size.z + 0.02f}, adobe ? shade(body, 0.9f) : rgb(0x7E7A72));
    }
}

void palm(SceneObject& parent, Vec3 at, float height, int seed) {
    SceneObject& p = add_group(parent, "Palm", at);
    // The trunk leans a little, each segment further out, towards a direction set by seed.
    const float lean = f(static_cast<int>(part_hash(seed, 1) % 360)) * engine::kDeg2Rad;
    const Vec3 way{std::sin(lean), 0, std::cos(lean)};
    constexpr int kSegments = 4;
    const float step = height / f(kSegments);
    Vec3 top{};
    for (int i = 0; i < kSegments; ++i) {
        // The offset grows with the square of the index, which bends the trunk instead of tilting
        // it: the segment centres sit 0, 0.12, 0.48 and 1.08 m out. Each segment is also 4% longer
        // than its step, so neighbours overlap in height.
        const float out = 0.12f * f(i) * f(i);
        const Vec3 c = way * out + Vec3{0, step * (f(i) + 0.5f), 0};
        add_part(p, "Trunk", "cylinder", c, {0.34f - 0.03f * f(i), step * 1.04f, 0.34f - 0.03f * f(i)},
                 shade(rgb(0x6E5638), 1.0f - 0.06f * f(i)));
        // Overwritten on each pass; the value left by the last one is at the full height, and the
        // fronds and dates are placed from it.
        top = way * (0.12f * f(i + 1) * f(i + 1)) + Vec3{0, step * f(i + 1), 0};
    }
    const Color frond = rgb(0x4F7A2E);
    for (int k = 0; k < 7; ++k) {
        // Seven fronds stand about 51.4 degrees apart. The hash term does not depend on k, so it
        // turns the whole crown by 0 to 39 degrees and leaves the spacing even.
        const float yaw = f(k) * 360.0f / 7.0f + f(static_cast<int>(part_hash(seed, 2) % 40));
        const float a = yaw * engine::kDeg2Rad;
        // The offset points the same way as the frond's yaw. Tilted by 22 degrees, half of the 2.8
        // m frond covers about 1.3 m horizontally, so the 1.3 here brings the inner ends together
        // over `top`. Change the length, tilt and reach together.
        const Vec3 reach{std::sin(a) * 1.3f, -0.35f, std::cos(a) * 1.3f};
        add_box(p, "Frond", top + reach, {0.5f, 0.06f, 2.8f}, shade(frond, 0.9f + 0.05f * f(k % 3)), {22, yaw, 0});
    }
    add_part(p, "Dates", "sphere", top + Vec3{0, -0.25f, 0}, {0.45f, 0.35f, 0.45f}, rgb(0x8A5A22));
}

void house(SceneObject& parent, Vec3 at, float heading, Vec3 size, Color wall_color, int seed) {
    SceneObject& h = add_piece(parent, "House", at, heading);
    add_box(h, "Walls", {0, size.y * 0.5f, 0}, size, wall_color);
    add_box(h, "Base", {0, 0.2f, 0}, {size.x + 0.1f, 0.4f, size.z + 0.1f}, shade(wall_color, 0.7f));
    // A pitched roof: two slabs over the length (X) meeting above the middle.
    const float pitch = 30.0f;
    // Half the depth plus 0.4 m of eaves. Each slab is the sloping side of a right triangle on
    // this base: for a depth of 8 m, half is 4.4, the slab about 5.08 and the rise about 2.54.
    // Placing a slab at half the base and half the rise puts its ends at the eaves and the ridge.
    const float half = size.z * 0.5f + 0.4f;
    const float slab = half / std::cos(pitch * engine::kDeg2Rad);
    const float rise = half * std::tan(pitch * engine::kDeg2Rad);
    const Color roof = shade(kRoofTile, 0.85f + 0.1f * f(part_hash(seed, 1) % 3));
    add_box(h, "RoofA", {0, size.y + rise * 0.5f, -half * 0.5f}, {size.x + 0.6f, 0.2f, slab}, roof, {-pitch, 0, 0});
    add_box(h, "RoofB", {0, size.y + rise * 0.5f, half * 0.5f}, {size.x + 0.6f, 0.2f, slab}, roof, {pitch, 0, 0});
    add_box(h, "Gable", {0, size.y + rise * 0.3f, 0}, {size.x - 0.05f, rise * 0.6f, size.z * 0.6f}, wall_color);
    // Spans 0 to 6 cm in front of the wall, which keeps it 1 cm ahead of the base course that
    // sticks out 5 cm.
    add_box(h, "Door", {0, 1.1f, -size.z * 0.5f - 0.03f}, {1.1f, 2.1f, 0.06f}, rgb(0x4A3020));
    // Whole 3 m storeys after keeping 0.5 m back: 6.5 m gives two floors, 6 m only one. Both
    // counts are at least one, so a tiny house still gets a row, and the column division is never
    // by zero.
    const int floors = std::max(1, static_cast<int>((size.y - 0.5f) / 3.0f));
    const int columns = std::max(1, static_cast<int>(size.x / 2.6f));
    for (int side = -1; side <= 1; side += 2)
        for (int fl = 0; fl < floors; ++fl)
            for (int c = 0; c < columns; ++c) {
                const float x = -size.x * 0.5f + (f(c) + 0.5f) * size.x / f(columns);
                // Applies only to the ground floor of the -Z face. At 8 m wide there are three
                // columns, at x = -2.67, 0 and 2.67, and just the middle one is dropped.
                if (fl == 0 && side < 0 && std::fabs(x) < 1.0f) continue; // the door
                // About one window in four is lit. `fl * 3 + side` differs for every floor and
                // face (-1, 1, 2, 4, ...), and the factor 17 keeps the column keys of neighbouring
                // seeds apart up to 17 columns.
                const bool lit = part_hash(seed * 17 + c, fl * 3 + side) % 4 == 0;
                const Vec3 p{x, 1.6f + f(fl) * 3.0f, (size.z * 0.5f + 0.03f) * f(side)};
                if (lit) add_glow(h, "Window", "box", p, {1.0f, 1.2f, 0.05f}, kWindowLit);
                else add_box(h, "Window", p, {1.0f, 1.2f, 0.05f}, kWindowDark);
                add_box(h, "Sill", p + Vec3{0, -0.65f, 0.04f * f(side)}, {1.2f, 0.1f, 0.1f}, shade(wall_color, 0.7f));
            }
}

// Three overlapping ellipsoids, the smaller two pushed to opposite sides by 0.2 to 0.3 of the
// width. Each centre is lower than its own half height, so the undersides sink below y = 0 and no
// gap shows on level ground. The side lumps can reach past `size.x`.
void rock(SceneObject& parent, Vec3 at, float heading, Vec3 size, int seed) {
    SceneObject& r = add_piece(parent, "Rock", at, heading);
    const Color tone = shade(kRock, 0.85f + 0.05f * f(part_hash(seed, 2) % 4));
    add_part(r, "Lump", "sphere", {0, size.y * 0.35f, 0}, {size.x, size.y, size.z}, tone, {0, 0, 6});
    const float dx = size.x * (0.2f + 0.05f * f(part_hash(seed, 3) % 3));
    add_part(r, "Lump", "sphere", {dx, size.y * 0.25f, size.z * 0.15f}, size * 0.7f, shade(tone, 0.9f), {8, 30, 0});
    add_part(r, "Lump", "sphere", {-dx, size.y * 0.2f, -size.z * 0.1f}, size * 0.55f, shade(tone, 1.08f), {-6, 70, 4});
}

void market_stall(SceneObject& parent, Vec3 at, float heading, int seed) {
    SceneObject& s = add_piece(parent, "MarketStall", at, heading);
    const Color stripes[] = {rgb(0xB02A26), rgb(0x2A5AA0), rgb(0x3F7A2E), rgb(0xD08A1E)};
    // Key 5 stays clear of the keys 0 to 3 that the goods use below, so the awning colour does not
    // share a hash with a crate.
    const Color stripe = stripes[part_hash(seed, 5) % 4];
    add_box(s, "Table", {0, 0.85f, 0}, {3.0f, 0.08f, 1.3f}, pal::kWood);
    add_box(s, "Front", {0, 0.45f, -0.6f}, {3.0f, 0.8f, 0.05f}, shade(pal::kWood, 0.8f));
    // The two low bits of i pick the corner: bit 0 the side in x, bit 1 the side in z.
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.45f : -1.45f;
        const float z = (i & 2) ? 0.6f : -0.6f;
        add_box(s, "Pole", {x, 1.2f, z}, {0.08f, 2.4f, 0.08f}, pal::kSteelDark);
    }
    // Six strips of 0.55 m make 3.3 m, overhanging the table by 15 cm at each end. The tilt lowers
    // the -Z edge, the side with the front panel.
    for (int i = 0; i < 6; ++i)
        add_box(s, "Awning", {-1.375f + f(i) * 0.55f, 2.45f, 0}, {0.55f, 0.05f, 1.7f},
                i % 2 ? pal::kWhite : stripe, {-8, 0, 0});
    // Goods: crates of fruit and sacks.
    const Color goods[] = {rgb(0xD8A020), rgb(0xB8402A), rgb(0x6A8A2E), rgb(0xC8B890)};
    // The goods' centre height less half their height is 0.89 m, exactly the table top.
    for (int i = 0; i < 4; ++i)
        add_box(s, "Goods", {-1.1f + f(i) * 0.72f, 1.02f, 0.05f}, {0.6f, 0.26f, 0.8f},
                goods[(part_hash(seed, i) % 4)]);
}

void boom_barrier(SceneObject& parent, Vec3 at, float heading, float width, bool raised) {
    SceneObject& b = add_piece(parent, "BoomBarrier", at, heading);
    const float half = width * 0.5f;
    add_box(b, "PostL", {-half - 0.3f, 0.6f, 0}, {0.4f, 1.2f, 0.4f}, pal::kConcrete);
    add_box(b, "PostR", {half + 0.3f, 0.5f, 0}, {0.3f, 1.0f, 0.3f}, pal::kConcrete);
    const int stripes = std::max(2, static_cast<int>(width / 0.8f));
    // The arm starts at the left post's inner face, 0.2 m from the hinge, and the extra 0.4 m
    // carries it to the centre of the right post. A width of 6 gives 7 stripes of about 0.91 m.
    const float seg = (width + 0.4f) / f(stripes);
    // The arm turns about its hinge on the left post.
    SceneObject& arm = add_group(b, "Hinge", {-half - 0.3f, 1.05f, 0}, {0, 0, raised ? 85.0f : 0.0f});
    // The stripes are children of the hinge and laid out along its X, so one rotation there lifts
    // the whole arm. The lamp hangs on the barrier itself and stays put.
    for (int i = 0; i < stripes; ++i)
        add_box(arm, "Arm", {0.2f + (f(i) + 0.5f) * seg, 0, 0}, {seg, 0.14f, 0.14f}, i % 2 ? pal::kWhite : pal::kRed);
    add_glow(b, "Lamp", "sphere", {-half - 0.3f, 1.3f, 0}, {0.18f, 0.18f, 0.18f}, pal::kRed);
}

void guard_booth(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& b = add_piece(parent, "GuardBooth", at, heading);
    add_box(b, "Body", {0, 1.25f, 0}, {2.4f, 2.5f, 2.4f}, rgb(0x6E7458));
    add_box(b, "Roof", {0, 2.6f, 0}, {2.9f, 0.2f, 2.9f}, pal::kOliveDark);
    // One angle both places the pane and turns it to face outwards: side 1 is at 90 degrees, so x
    // = 1.22 and z = 0. The 1.22 sets the 4 cm pane against the wall at 1.2 m.
    for (int side = 0; side < 4; ++side) {
        const float a = f(side) * 90.0f;
        const float s = std::sin(a * engine::kDeg2Rad), c = std::cos(a * engine::kDeg2Rad);
        add_box(b, "Window", {1.22f * s, 1.6f, 1.22f * c}, {1.6f, 0.7f, 0.04f}, kWindowDark, {0, a, 0});
    }
    add_box(b, "Stripe", {0, 0.3f, 0}, {2.42f, 0.2f, 2.42f}, pal::kAmber);
}

void container(SceneObject& parent, Vec3 at, float heading, int seed) {
    SceneObject& c = add_piece(parent, "Container", at, heading);
    const Color colours[] = {rgb(0x3E5A7A), rgb(0x8A3A2A), rgb(0x4B5628), rgb(0xA07A2A)};
    const Color body = colours[part_hash(seed, 7) % 4];
    add_box(c, "Body", {0, 1.3f, 0}, {6.0f, 2.6f, 2.4f}, body);
    // The ribs run from x = -2.7 to 2.7 and are 6 cm deeper than the body, so each stands out 3 cm
    // on both long sides.
    for (int i = 0; i < 10; ++i)
        add_box(c, "Rib", {-2.7f + f(i) * 0.6f, 1.3f, 0}, {0.08f, 2.5f, 2.46f}, shade(body, 0.8f));
    add_box(c, "Doors", {3.01f, 1.3f, 0}, {0.04f, 2.4f, 2.2f}, shade(body, 0.7f));
}

// The drums are 0.6 m across and their centres at least 0.61 m apart, so they stand close without
// cutting into each other. Half their 0.9 m height is the y that rests them on the ground.
void barrels(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& b = add_piece(parent, "Barrels", at, heading);
    add_rod(b, "Drum", {0, 0.45f, 0}, 0.6f, 0.9f, rgb(0x3F5230), false);
    add_rod(b, "Drum", {0.65f, 0.45f, 0.1f}, 0.6f, 0.9f, rgb(0x8A3A2A), false);
    add_rod(b, "Drum", {0.3f, 0.45f, 0.6f}, 0.6f, 0.9f, rgb(0x3E5A7A), false);
}

void range_target(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& t = add_piece(parent, "RangeTarget", at, heading);
    add_box(t, "Post", {0, 0.6f, 0.05f}, {0.12f, 1.2f, 0.12f}, pal::kWood);
    add_box(t, "Board", {0, 1.5f, 0}, {0.9f, 1.2f, 0.05f}, pal::kWhite);
    // Ring and centre each step further towards -Z, their front faces at -0.04 and -0.055 against
    // the board's -0.025, so the smaller shape shows in front of the larger.
    add_box(t, "Ring", {0, 1.55f, -0.03f}, {0.6f, 0.6f, 0.02f}, pal::kBlack);
    add_box(t, "Centre", {0, 1.55f, -0.045f}, {0.22f, 0.22f, 0.02f}, pal::kRed);
}

void car_wreck(SceneObject& parent, Vec3 at, float heading, int seed) {
    SceneObject& w = add_piece(parent, "CarWreck", at, heading);
    const Color paint = shade(pal::kRust, 0.7f + 0.1f * f(part_hash(seed, 9) % 3));
    add_box(w, "Body", {0, 0.75f, 0}, {1.8f, 0.7f, 4.4f}, paint, {0, 0, 3});
    add_box(w, "Cabin", {0, 1.35f, -0.3f}, {1.6f, 0.6f, 2.1f}, kBurnt, {0, 0, 3});
    // Narrower than the cabin but 2 cm longer, so the black shows only at the front and rear, as
    // empty window openings. It must keep the cabin's 3 degree roll to stay aligned.
    add_box(w, "Hole", {0, 1.36f, -0.3f}, {1.5f, 0.5f, 2.12f}, pal::kBlack, {0, 0, 3});
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 0.85f : -0.85f;
        const float z = (i & 2) ? 1.4f : -1.4f;
        // Each corner is decided separately, so a wreck may have any number of wheels from none to
        // four. They hang on the unrolled root and stay level while the body leans.
        if (part_hash(seed, i) % 4 == 0) continue; // a wheel gone
        add_rod(w, "Wheel", {x, 0.35f, z}, 0.7f, 0.25f, pal::kBlack);
    }
}

void bus_shelter(SceneObject& parent, Vec3 at, float heading) {
    SceneObject& s = add_piece(parent, "BusShelter", at, heading);
    add_box(s, "Back", {0, 1.2f, 0.7f}, {4.0f, 2.2f, 0.06f}, pal::kGlass);
    add_box(s, "Roof", {0, 2.4f, 0.2f}, {4.3f, 0.12f, 1.6f}, pal::kSteelDark);
    add_box(s, "PostL", {-2.0f, 1.2f, 0.7f}, {0.1f, 2.4f, 0.1f}, pal::kSteelDark);
    add_box(s, "PostR", {2.0f, 1.2f, 0.7f}, {0.1f, 2.4f, 0.1f}, pal::kSteelDark);
    add_box(s, "Bench", {0, 0.45f, 0.45f}, {3.0f, 0.08f, 0.4f}, pal::kWood);
    add_box(s, "SignPole", {-2.4f, 1.4f, -0.2f}, {0.08f, 2.8f, 0.08f}, pal::kSteel);
    add_box(s, "Sign", {-2.4f, 2.7f, -0.2f}, {0.5f, 0.5f, 0.04f}, pal::kBusYellow);
}

// Takes no heading because the shape is round. Widths of the basin and bowl follow `radius`, while
// all heights, the column and the spout are fixed, so a larger fountain grows wider but not
// taller.
void fountain(SceneObject& parent, Vec3 at, float radius) {
    SceneObject& fo = add_group(parent, "Fountain", at);
    add_part(fo, "Basin", "cylinder", {0, 0.35f, 0}, {radius * 2.0f, 0.7f, radius * 2.0f}, pal::kConcrete);
    add_part(fo, "Water", "cylinder", {0, 0.62f, 0}, {radius * 1.8f, 0.1f, radius * 1.8f}, rgb(0x3A6A8A));
    add_part(fo, "Column", "cylinder", {0, 1.0f, 0}, {0.6f, 1.6f, 0.6f}, shade(pal::kConcrete, 1.1f));
    add_part(fo, "Bowl", "cylinder", {0, 1.85f, 0}, {radius * 0.9f, 0.35f, radius * 0.9f}, pal::kConcrete);
    add_part(fo, "BowlWater", "cylinder", {0, 2.0f, 0}, {radius * 0.8f, 0.08f, radius * 0.8f}, rgb(0x4A7A9A));
    add_part(fo, "Spout", "sphere", {0, 2.3f, 0}, {0.5f, 0.6f, 0.5f}, rgb(0x8AB4CC));
}

void road_blocks(SceneObject& parent, Vec3 at, float heading, float length) {
    SceneObject& b = add_piece(parent, "RoadBlocks", at, heading);
    // Rounding down keeps the spacing at 2.2 m or more once the length allows one block, leaving
    // gaps of at least 0.3 m between the 1.9 m blocks. A length of 10 gives 4 blocks 2.5 m apart,
    // the first at x = -3.75.
    const int count = std::max(1, static_cast<int>(length / 2.2f));
    for (int i = 0; i < count; ++i) {
        const float x = -length * 0.5f + (f(i) + 0.5f) * length / f(count);
        add_box(b, "Block", {x, 0.45f, 0}, {1.9f, 0.9f, 0.7f}, shade(pal::kConcrete, 1.0f + 0.05f * f(i % 2)));
        // Painted on the -Z face only, so the heading decides which way the red and white marks
        // look.
        add_box(b, "Stripe", {x, 0.7f, -0.36f}, {1.9f, 0.18f, 0.02f}, i % 2 ? pal::kRed : pal::kWhite);
    }
}

} // namespace set_pieces
