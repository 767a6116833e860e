#pragma once
// One of the game's eight guns as a 3D model, built from primitives when created and
// turning about the vertical at `spin_speed` (unscaled time, so it turns in a paused shop).
// About 2 units long and centred on its object; with no spin it shows its right side to a
// camera looking along +Z, muzzle to the right. A `gun` outside 0..7 is logged and builds
// nothing.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class GunModel : public engine::Component {
public:
    static constexpr int kGunCount = 8;

    int gun = 0;              // 0 "Viper P9" .. 7 "Havoc RL"
    float spin_speed = 25.0f; // degrees per second about the vertical; 0 holds still

    void on_created() override;
    void on_frame() override;
    // Builds the parts anew from the fields (the shop calls it after changing `gun`).
    void rebuild();

    // The gun's name in the game's order ("Viper P9", ...); "" outside 0..7.
    static const char* gun_name(int gun);

private:
    engine::Ref<engine::SceneObject> holder_;
    float angle_ = 0.0f; // degrees
};
