#pragma once
// The shapes of the game's eight guns, for GunModel: each builder adds its parts under
// `gun`, the muzzle towards +X, the top towards +Y, about 2 units long from x = -1 to +1
// and centred on the origin (the real guns differ in size; the shop shows each one large).

#include "platform/engine/math.h"

namespace engine {
class SceneObject;
}

namespace gun_shapes {

inline constexpr int kGunCount = 8;

// "Viper P9", "Hornet SMG", ... in the game's order; "" outside 0..7.
const char* gun_name(int gun);
// Builds gun `gun` (0..7) under `parent`; false, building nothing, outside that range.
bool build_gun(engine::SceneObject& parent, int gun);
// The middle of gun `gun`'s muzzle face in the builders' units (where its flash starts);
// the origin outside 0..7.
engine::Vec3 muzzle_of(int gun);

} // namespace gun_shapes
