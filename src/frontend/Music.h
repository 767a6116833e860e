#pragma once
// The process-wide music keeper: the first one created survives every scene load and any
// later copy (a scene that holds one loaded again) removes its own object. It owns the
// "Muted" flag; what its object plays is up to the scene.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class Music : public engine::Component {
public:
    static engine::Ref<Music> Instance;

    void on_created() override;

    // Flips "Muted" between 0 and 1; any other stored value counts as muted and becomes 0.
    void ToggleSounds();
};
