/*
 * Answers whether a point lies in water, using axis-aligned boxes that list themselves in one
 * shared registry. Zones join when enabled and leave when disabled or destroyed, so a lookup only
 * walks the live ones.
 */
#include "platform/shooter/water_zone.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace shooter {

IRONCONVOY_COMPONENT(WaterZone) { type.field("size", &WaterZone::size); }

namespace {
std::vector<WaterZone*>& registry() {
    static std::vector<WaterZone*> zones;
    return zones;
}
} // namespace

float WaterZone::surface() const { return transform().position().y + size.y * 0.5f; }

bool WaterZone::contains(engine::Vec3 p) const {
    const engine::Vec3 c = transform().position();
    // The faces count as inside: with a height of 2 centred at y = 0, both y = 1 and y = -1 are
    // contained.
    return std::fabs(p.x - c.x) <= size.x * 0.5f && std::fabs(p.z - c.z) <= size.z * 0.5f &&
           p.y <= c.y + size.y * 0.5f && p.y >= c.y - size.y * 0.5f;
}

void WaterZone::on_enabled() {
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}
void WaterZone::on_disabled() { std::erase(registry(), this); }
WaterZone::~WaterZone() { std::erase(registry(), this); }

const std::vector<WaterZone*>& WaterZone::zones() { return registry(); }

// Where zones overlap, the one enabled earliest wins.
WaterZone* WaterZone::at(engine::Vec3 point) {
    for (WaterZone* z : registry())
        if (z->contains(point)) return z;
    return nullptr;
}

} // namespace shooter
