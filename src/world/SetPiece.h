#pragma once
// One piece of the world built from a few numbers: a kind (see the table in SetPiece.cpp),
// a size where the kind takes one, a seed for its variations and its colliders. The object
// stands the piece on its origin (the generator puts that on the ground) and turns it by
// its rotation. The parts are the menus' own set pieces (models/SetPieces.h) under a
// "Parts" child; StaticMeshMerge later folds them into the world's few meshes.
//
// Colliders are boxes on this object, marked for the navigation bake unless `nav` is off
// (things agents may brush past: lamps, flags). `solid` off leaves them out altogether.

#include <span>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class SetPiece : public engine::Component {
public:
    std::string kind;          // "barracks", "house", "wall", ... ; unknown kinds are logged
    engine::Vec3 size{};       // (m) the kind's size, where it has one; zero: its default
    int seed = 0;              // picks colours, lit windows, missing wheels
    engine::Color color{0, 0, 0, 0}; // wall colour of buildings and houses; alpha 0: by seed
    bool solid = true;         // has colliders
    bool nav = true;           // its colliders shape the navigation mesh

    void on_created() override;

    // Whether `kind` names a piece this component can build; every such name.
    static bool known_kind(const std::string& kind);
    static std::span<const char* const> kinds();

private:
    void build();
    void collider(engine::Vec3 center, engine::Vec3 box_size);
};
