#pragma once
// Set pieces the menu backdrops are assembled from, each built under `parent` at a local
// position and heading (degrees about the vertical), standing on y = 0. Sizes in metres.

#include "platform/engine/math.h"

namespace engine {
class SceneObject;
}

namespace backdrop_props {

// A long hut with a pitched roof, a door and lit windows; `length` along local X.
void barracks(engine::SceneObject& parent, engine::Vec3 at, float heading, float length);
// Four legs, a railed platform and a roofed hut with a lamp, about 8 m tall.
void watchtower(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A pole with the army's flag.
void flag(engine::SceneObject& parent, engine::Vec3 at, float heading);
// Posts and two wire rails on a circle of `radius` around `at`.
void fence_ring(engine::SceneObject& parent, engine::Vec3 at, float radius, int posts);
// An army truck with a canvas-covered bed, about 7 m long, pointing along local +Z.
void truck(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A small open four-by-four.
void jeep(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A stack of crates and ammunition boxes.
void crate_stack(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A low curved wall of sandbags, `length` along local X.
void sandbags(engine::SceneObject& parent, engine::Vec3 at, float heading, float length);
// A conifer of stacked, darkening cones (spheres squashed at each tier).
void tree(engine::SceneObject& parent, engine::Vec3 at, float height);
// An army tent.
void tent(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A rack of upright rifles.
void gun_rack(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A city building: a block of `size` with rows of windows, some lit, and a roof ledge.
void building(engine::SceneObject& parent, engine::Vec3 at, engine::Vec3 size, engine::Color wall, int seed);
// A street lamp with a glowing head.
void street_lamp(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A wide flat ground disc of `radius` and a ring of dark hills around it.
void ground_and_hills(engine::SceneObject& parent, float radius, engine::Color ground, engine::Color hills);

} // namespace backdrop_props
