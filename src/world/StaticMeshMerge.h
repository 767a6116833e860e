#pragma once
// Folds the thousands of small part meshes under its object into a few large static ones:
// one per shader and square cell of `cell_size` metres, with each part's colour carried
// as vertex colour. A world of 6,000 parts then costs the renderer about a hundred draws,
// and the cells still let the camera cull what is behind it.
//
// Runs on its first frame, after every piece below has built its parts. Merged are the
// enabled renderers of single-material, untextured meshes; the objects that held only such
// renderers (and groups of them) are destroyed, anything else (colliders, other
// components) stays. Round parts are merged at a lower tessellation: at the world's
// distances nobody counts the facets of a sandbag.
//
// Nothing below may move once merged: the merge is for the static world.

#include "platform/engine/component.h"

class StaticMeshMerge : public engine::Component {
public:
    float cell_size = 80.0f; // (m) side of the squares meshes are grouped in
    bool low_detail = true;  // spheres, cylinders and capsules at fewer segments

    void on_first_frame() override;
    // Does the merge now (on_first_frame calls it once).
    void merge();

    // What the last merge did, for tests and the log.
    int parts_merged = 0;
    int meshes_made = 0;
    int triangles_made = 0;

private:
    bool merged_ = false;
};
