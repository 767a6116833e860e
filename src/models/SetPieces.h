#pragma once
// Set pieces the menu backdrops and the game's world are assembled from, each built under
// `parent` at a local position and heading (degrees about the vertical), standing on y = 0.
// Sizes in metres. The menus place them by hand; the world's SetPiece component picks one
// by name (world/SetPiece.h).

#include "platform/engine/math.h"

namespace engine {
class SceneObject;
}

namespace set_pieces {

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

// ---- the world's pieces (SetPiecesWorld.cpp) ----
// A straight chain-link fence of `length` along local X, posts every 3 m, wire on top.
void fence_run(engine::SceneObject& parent, engine::Vec3 at, float heading, float length);
// A farm fence of wooden posts and two rails, `length` along local X.
void rail_fence(engine::SceneObject& parent, engine::Vec3 at, float heading, float length);
// A wall of `size` (length along X, height, thickness) with a cap and joints: concrete, or
// of `body` when its alpha is above 0 (the desert's adobe).
void wall(engine::SceneObject& parent, engine::Vec3 at, float heading, engine::Vec3 size, engine::Color body = {0, 0, 0, 0});
// A date palm of `height`: a leaning trunk in segments and a crown of drooping fronds.
void palm(engine::SceneObject& parent, engine::Vec3 at, float height, int seed);
// A town house of `size` with a pitched tiled roof, a door on the -Z face and windows.
void house(engine::SceneObject& parent, engine::Vec3 at, float heading, engine::Vec3 size, engine::Color wall, int seed);
// A weathered boulder about `size`, lumpy by `seed`.
void rock(engine::SceneObject& parent, engine::Vec3 at, float heading, engine::Vec3 size, int seed);
// A market stall: a table of goods under a striped awning, 3 m wide; `seed` picks the stripes.
void market_stall(engine::SceneObject& parent, engine::Vec3 at, float heading, int seed);
// A checkpoint boom across a road `width` wide: two posts and a striped arm, lowered across
// the road or raised upright over its left post.
void boom_barrier(engine::SceneObject& parent, engine::Vec3 at, float heading, float width, bool raised = false);
// A guard booth with windows and a flat roof, 2.4 m square.
void guard_booth(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A shipping container, 6 m long along local X; `seed` picks its colour.
void container(engine::SceneObject& parent, engine::Vec3 at, float heading, int seed);
// Three oil drums.
void barrels(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A range target: a post and a board with rings, facing -Z.
void range_target(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A burnt-out car, 4.5 m long along local Z.
void car_wreck(engine::SceneObject& parent, engine::Vec3 at, float heading, int seed);
// A bus shelter with a bench and a sign, 4 m long along local X, open towards -Z.
void bus_shelter(engine::SceneObject& parent, engine::Vec3 at, float heading);
// A round fountain of `radius` with a basin and a column.
void fountain(engine::SceneObject& parent, engine::Vec3 at, float radius);
// A row of concrete road blocks of `length` along local X.
void road_blocks(engine::SceneObject& parent, engine::Vec3 at, float heading, float length);

} // namespace set_pieces
