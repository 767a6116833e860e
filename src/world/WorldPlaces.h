#pragma once
// The world's named places, written by the world's generator beside the pieces: spawn
// points, enemy posts with their cover, patrol routes, the bus route, finish points. Level
// code looks them up by name instead of repeating coordinates; tests check each one stands
// on the ground and on the navigation mesh.
//
// Positions are in the world template's space (the world is placed at the origin) and on
// the ground. A route is a place per waypoint, named "ROUTE.N" from 0.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

struct WorldPlace {
    std::string name;           // "base_spawn", "post_checkpoint", "bus_route.3", ...
    std::string kind;           // "spawn", "post", "cover", "route", "finish", "area"
    engine::Vec3 position{};    // (m) on the ground
    float heading = 0.0f;       // (degrees about the vertical) which way it faces
    std::string of;             // a cover point's post; empty otherwise
};

class WorldPlaces : public engine::Component {
public:
    std::vector<WorldPlace> places;

    // The place called `name`, or nullptr.
    const WorldPlace* find(const std::string& name) const;
    // The first WorldPlaces of the active scenes, or nullptr.
    static WorldPlaces* current();
};
