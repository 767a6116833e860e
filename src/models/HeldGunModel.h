#pragma once
// A weapon as the player holds it: one of the shop's eight guns (or the knife or the
// sidearm) at its real size, muzzle along the object's forward (+Z), top up, grip at the
// origin. On an object with a kit Weapon it also makes the weapon's muzzle flash when the
// scene gave none.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class HeldGunModel : public engine::Component {
public:
    static constexpr int kKnife = -2;
    static constexpr int kSidearm = -1;

    int gun = 2;            // kKnife, kSidearm, or 0..7 the shop's guns
    bool with_flash = true; // make the muzzle flash for a Weapon beside it
    bool with_hands = false; // the player's gloved hands and sleeves, as seen in first person

    void on_created() override;
    void rebuild();

    // Metres from butt to muzzle of gun `gun` as held.
    static float length_of(int gun);
    // The middle of gun `gun`'s muzzle face, in the model's space (grip at the origin).
    static engine::Vec3 muzzle_of(int gun);
    // A muzzle flash for gun `gun` under `parent`, its back on the muzzle face at `muzzle`
    // (the parent's space, muzzle along +Z), built hidden-ready: callers show it by scale.
    static engine::SceneObject& add_flash(engine::SceneObject& parent, engine::Vec3 muzzle, int gun);
};
