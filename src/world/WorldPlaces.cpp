/*
 * Looks up named places by a linear search, where the first of several equal names wins. The
 * pointer returned by find() aims into `places`, so changing that vector may invalidate it.
 */
#include "world/WorldPlaces.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"

const WorldPlace* WorldPlaces::find(const std::string& name) const {
    for (const WorldPlace& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

WorldPlaces* WorldPlaces::current() { return engine::find_component<WorldPlaces>(); }

IRONCONVOY_RECORD(WorldPlace) {
    type.field("name", &WorldPlace::name)
        .field("kind", &WorldPlace::kind)
        .field("position", &WorldPlace::position)
        .field("heading", &WorldPlace::heading)
        .field("of", &WorldPlace::of);
}

IRONCONVOY_COMPONENT(WorldPlaces) { type.field("places", &WorldPlaces::places); }
