/*
 * Shows one gun from gun_shapes under a holder object: rebuild() fills the holder, and on_frame()
 * turns it through the reference kept from there.
 */
#include "models/GunModel.h"

#include <cmath>
#include <string>

#include "models/GunShapes.h"
#include "models/ModelParts.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

// The header repeats the count to avoid including GunShapes.h; this keeps the two equal.
static_assert(GunModel::kGunCount == gun_shapes::kGunCount);

const char* GunModel::gun_name(int index) { return gun_shapes::gun_name(index); }

void GunModel::on_created() { rebuild(); }

void GunModel::rebuild() {
    engine::SceneObject& holder = model_parts::fresh_holder(object(), "Gun");
    holder_ = &holder;
    if (!gun_shapes::build_gun(holder, gun))
        engine::log_warning("GunModel on \"" + object().name() + "\": no gun " + std::to_string(gun) +
                            " (0..7); nothing built");
    // The angle outlives a rebuild, so a newly chosen gun carries on from the old one's turn.
    holder.transform().set_local_euler_angles({0, angle_, 0});
}

void GunModel::on_frame() {
    engine::SceneObject* holder = holder_.get();
    if (!holder || spin_speed == 0.0f) return;
    // Wrapping keeps the float small and precise: 359.5 plus 1 becomes 0.5.
    angle_ = std::fmod(angle_ + spin_speed * engine::time().unscaled_delta_time(), 360.0f);
    holder->transform().set_local_euler_angles({0, angle_, 0});
}

IRONCONVOY_COMPONENT(GunModel) {
    type.field("gun", &GunModel::gun).field("spin_speed", &GunModel::spin_speed).method("rebuild", &GunModel::rebuild);
}
