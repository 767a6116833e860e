/*
 * Builds one scenery piece when its object is created: the kind string selects a branch that makes
 * the visible parts under a "Parts" child, then adds box colliders to this object itself. That
 * split matters later, since StaticMeshMerge can destroy a child holding only merged renderers
 * while the object with the colliders stays. Where a kind takes a size, a value of zero or less
 * falls back to that kind's default, and parts and boxes are both worked out from the result, so
 * the two must be changed together.
 */
#include "world/SetPiece.h"

#include <cmath>
#include <string>

#include "models/ModelParts.h"
#include "models/SetPieces.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"

using engine::Color;
using engine::Vec3;
using model_parts::rgb;
namespace pieces = set_pieces;

namespace {

// Town wall colours picked by seed when the scene gives none.
constexpr Color kWalls[] = {rgb(0xC8B898), rgb(0xB8A888), rgb(0xA89A86), rgb(0xD0C4A4), rgb(0x9C8E78), rgb(0xB89C7C)};

// Falls back axis by axis, so a scene may give just one measure: {20, 0, 0} for a wall becomes
// {20, 2.4, 0.4}. Negative values count as not given.
Vec3 or_default(Vec3 v, Vec3 fallback) {
    return {v.x > 0 ? v.x : fallback.x, v.y > 0 ? v.y : fallback.y, v.z > 0 ? v.z : fallback.z};
}

// These names must match the branches of build(): known_kind() and kinds() read just this list,
// while build() compares against strings of its own.
const char* const kKinds[] = {"barracks", "watchtower", "flag", "fence", "rail_fence", "wall", "truck", "jeep", "crates",
                              "sandbags", "tree", "tent", "gun_rack", "building", "house", "street_lamp",
                              "rock", "stall", "barrier", "barrier_open", "booth", "container", "barrels", "target",
                              "wreck", "bus_shelter", "fountain", "road_blocks", "palm"};

} // namespace

std::span<const char* const> SetPiece::kinds() { return kKinds; }

bool SetPiece::known_kind(const std::string& k) {
    for (const char* name : kKinds)
        if (k == name) return true;
    return false;
}

void SetPiece::on_created() {
    engine::ConstructionBatch batch(object().scene().engine());
    build();
}

// Each call adds another box, so a piece may have several. Centres are measured from the origin
// the piece stands on, so a box resting on the ground has its centre at half its height.
void SetPiece::collider(Vec3 center, Vec3 box_size) {
    if (!solid) return;
    auto* c = object().add_component<physics::BoxCollider>();
    c->center = center;
    c->size = box_size;
    c->navigation_static = nav;
}

// Each kind: its parts, then its colliders (boxes around what blocks a soldier or a bus;
// thin things get a box a little wider than they look so agents keep off them).
void SetPiece::build() {
    engine::SceneObject& parts = model_parts::fresh_holder(object(), "Parts");
    const Vec3 o{};
    // The cast keeps the index in range for a negative seed: -1 becomes 4294967295, and % 6 gives
    // 3, where a signed % would give -1. The 6 is the length of kWalls and must follow it.
    const Color wall = color.a > 0 ? color : kWalls[static_cast<unsigned>(seed) % 6];
    if (kind == "barracks") {
        const float length = size.x > 0 ? size.x : 14.0f;
        pieces::barracks(parts, o, 0, length);
        collider({0, 1.9f, 0}, {length + 0.3f, 3.8f, 5.3f});
    } else if (kind == "watchtower") {
        pieces::watchtower(parts, o, 0);
        // The two low bits of i pick the signs of x and z, so 0 to 3 visit the four corners.
        // Separate boxes leave the ground between the legs open; the box added after them starts
        // at 6 m (6.8 - 0.8), where the legs end.
        for (int i = 0; i < 4; ++i)
            collider({(i & 1) ? 1.1f : -1.1f, 3.0f, (i & 2) ? 1.1f : -1.1f}, {0.4f, 6.0f, 0.4f});
        collider({0, 6.8f, 0}, {3.0f, 1.6f, 3.0f});
    } else if (kind == "flag") {
        pieces::flag(parts, o, 0);
        collider({0, 4.0f, 0}, {0.4f, 8.0f, 0.4f});
    } else if (kind == "fence") {
        const float length = size.x > 0 ? size.x : 12.0f;
        pieces::fence_run(parts, o, 0, length);
        collider({0, 1.25f, 0}, {length + 0.1f, 2.5f, 0.3f});
    } else if (kind == "rail_fence") {
        const float length = size.x > 0 ? size.x : 10.0f;
        pieces::rail_fence(parts, o, 0, length);
        collider({0, 0.6f, 0}, {length + 0.1f, 1.2f, 0.25f});
    } else if (kind == "wall") {
        const Vec3 s = or_default(size, {8.0f, 2.4f, 0.4f});
        pieces::wall(parts, o, 0, s, color);
        collider({0, s.y * 0.5f, 0}, s);
    } else if (kind == "truck") {
        pieces::truck(parts, o, 0);
        collider({0, 1.7f, 0.1f}, {2.4f, 3.4f, 8.6f});
    } else if (kind == "jeep") {
        pieces::jeep(parts, o, 0);
        collider({0, 0.9f, 0}, {1.9f, 1.8f, 4.0f});
    } else if (kind == "crates") {
        pieces::crate_stack(parts, o, 0);
        collider({0.65f, 1.0f, 0}, {3.6f, 2.0f, 1.4f});
    } else if (kind == "sandbags") {
        const float length = size.x > 0 ? size.x : 4.0f;
        pieces::sandbags(parts, o, 0, length);
        collider({0, 0.5f, 0}, {length, 1.0f, 0.6f});
    } else if (kind == "tree") {
        const float height = size.y > 0 ? size.y : 8.0f;
        pieces::tree(parts, o, height);
        // Covers the lower half only: a tree of 8 m gets a box from 0 to 4 m, and its upper half
        // blocks nothing.
        collider({0, height * 0.25f, 0}, {0.6f, height * 0.5f, 0.6f});
    } else if (kind == "palm") {
        const float height = size.y > 0 ? size.y : 7.0f;
        pieces::palm(parts, o, height, seed);
        collider({0, height * 0.3f, 0}, {0.6f, height * 0.6f, 0.6f});
    } else if (kind == "tent") {
        pieces::tent(parts, o, 0);
        collider({0, 1.1f, 0}, {3.0f, 2.2f, 4.1f});
    } else if (kind == "gun_rack") {
        pieces::gun_rack(parts, o, 0);
        collider({0, 0.75f, 0}, {2.5f, 1.5f, 0.6f});
    } else if (kind == "building") {
        const Vec3 s = or_default(size, {12.0f, 12.0f, 10.0f});
        pieces::building(parts, o, s, wall, seed);
        collider({0, s.y * 0.5f, 0}, s);
    } else if (kind == "house") {
        const Vec3 s = or_default(size, {9.0f, 6.0f, 7.0f});
        pieces::house(parts, o, 0, s, wall, seed);
        collider({0, s.y * 0.5f + 0.5f, 0}, {s.x + 0.2f, s.y + 1.0f, s.z + 0.2f});
    } else if (kind == "street_lamp") {
        pieces::street_lamp(parts, o, 0);
        collider({0, 2.5f, 0}, {0.3f, 5.0f, 0.3f});
    } else if (kind == "rock") {
        const Vec3 s = or_default(size, {3.0f, 2.0f, 2.5f});
        pieces::rock(parts, o, 0, s, seed);
        // Smaller than the rock's nominal size and sunk slightly: a height of 2 gives a centre at
        // 0.7 and a box 1.5 tall, from -0.05 to 1.45.
        collider({0, s.y * 0.35f, 0}, {s.x * 0.9f, s.y * 0.75f, s.z * 0.9f});
    } else if (kind == "stall") {
        pieces::market_stall(parts, o, 0, seed);
        collider({0, 0.5f, 0}, {3.1f, 1.0f, 1.4f});
        for (int i = 0; i < 2; ++i) collider({i ? 1.45f : -1.45f, 1.2f, 0.6f}, {0.2f, 2.4f, 0.2f});
    } else if (kind == "barrier") {
        const float width = size.x > 0 ? size.x : 8.0f;
        pieces::boom_barrier(parts, o, 0, width);
        collider({0, 0.6f, 0}, {width + 1.0f, 1.2f, 0.4f});
    } else if (kind == "barrier_open") {
        const float width = size.x > 0 ? size.x : 8.0f;
        pieces::boom_barrier(parts, o, 0, width, true);
        // Only the two ends are blocked, unlike the closed barrier's single box across the road.
        // For a width of 8 the boxes stand at x = -4.3 and 4.3, so the full width stays passable.
        collider({-width * 0.5f - 0.3f, 0.6f, 0}, {0.5f, 1.2f, 0.5f});
        collider({width * 0.5f + 0.3f, 0.5f, 0}, {0.4f, 1.0f, 0.4f});
    } else if (kind == "booth") {
        pieces::guard_booth(parts, o, 0);
        collider({0, 1.3f, 0}, {2.6f, 2.6f, 2.6f});
    } else if (kind == "container") {
        pieces::container(parts, o, 0, seed);
        collider({0, 1.3f, 0}, {6.1f, 2.6f, 2.5f});
    } else if (kind == "barrels") {
        pieces::barrels(parts, o, 0);
        collider({0.32f, 0.45f, 0.3f}, {1.4f, 0.9f, 1.4f});
    } else if (kind == "target") {
        pieces::range_target(parts, o, 0);
        collider({0, 1.05f, 0}, {0.9f, 2.1f, 0.2f});
    } else if (kind == "wreck") {
        pieces::car_wreck(parts, o, 0, seed);
        collider({0, 0.85f, 0}, {1.9f, 1.7f, 4.5f});
    } else if (kind == "bus_shelter") {
        pieces::bus_shelter(parts, o, 0);
        collider({0, 1.2f, 0.6f}, {4.2f, 2.4f, 0.4f});
    } else if (kind == "fountain") {
        const float radius = size.x > 0 ? size.x : 3.0f;
        pieces::fountain(parts, o, radius);
        // Here size.x is a radius, not a width. A radius of 3 gives a square of side 5.4, a little
        // under the 6 m diameter.
        collider({0, 0.6f, 0}, {radius * 1.8f, 1.2f, radius * 1.8f});
    } else if (kind == "road_blocks") {
        const float length = size.x > 0 ? size.x : 6.0f;
        pieces::road_blocks(parts, o, 0, length);
        collider({0, 0.45f, 0}, {length, 0.9f, 0.7f});
    } else {
        // The "Parts" child already exists by now, so an unknown kind leaves it empty and adds no
        // collider.
        engine::log_warning("SetPiece on \"" + object().name() + "\": unknown kind \"" + kind + "\"");
    }
}

IRONCONVOY_COMPONENT(SetPiece) {
    type.field("kind", &SetPiece::kind)
        .field("size", &SetPiece::size)
        .field("seed", &SetPiece::seed)
        .field("color", &SetPiece::color)
        .field("solid", &SetPiece::solid)
        .field("nav", &SetPiece::nav);
}
