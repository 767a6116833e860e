#include "ai/FriendMarker.h"

#include <algorithm>
#include <cmath>

#include "ai/AI.h"
#include "models/ModelParts.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/shooter/npc_damage.h"

IRONCONVOY_COMPONENT(FriendMarker) {
    type.field("height", &FriendMarker::height)
        .field("degrees", &FriendMarker::degrees)
        .field("minSize", &FriendMarker::minSize)
        .field("maxDistance", &FriendMarker::maxDistance);
}

namespace {

// The friendly side's blue: its armband in the usual palette; in the colour-blind one the
// armband is near-white, lost against a bright sky, so the uniform's blue.
engine::Color friend_blue() {
    const model_parts::Side side = model_parts::Side::Player;
    return model_parts::colour_blind_palette() ? model_parts::side_color(side) : model_parts::side_armband(side);
}

} // namespace

void FriendMarker::on_created() {
    // One unit wide: a V of two bars pointing down at the head, scaled each frame to its
    // width on screen. Unlit, so it reads the same in shade and in the sun.
    engine::SceneObject& chevron = model_parts::add_group(object(), "FriendMarker", {0, 2.2f, 0});
    const engine::Color blue = friend_blue();
    arms_[0] = &model_parts::add_glow(chevron, "Left", "box", {-0.21f, 0.15f, 0}, {0.56f, 0.2f, 0.05f}, blue, {0, 0, -38});
    arms_[1] = &model_parts::add_glow(chevron, "Right", "box", {0.21f, 0.15f, 0}, {0.56f, 0.2f, 0.05f}, blue, {0, 0, 38});
    painted_colour_blind_ = model_parts::colour_blind_palette();
    chevron_ = &chevron;
}

void FriendMarker::on_first_frame() {
    brain_ = engine::Ref<AI>(object().get_component_in_parent<AI>());
    if (anim::HumanoidRig* rig = object().get_component_in_children<anim::HumanoidRig>(true))
        rig_ = engine::Ref<anim::HumanoidRig>(rig);
}

void FriendMarker::show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    if (engine::SceneObject* c = chevron_.get()) c->set_active(on);
}

void FriendMarker::paint() {
    const bool colour_blind = model_parts::colour_blind_palette();
    if (colour_blind == painted_colour_blind_) return;
    painted_colour_blind_ = colour_blind;
    for (auto& arm : arms_)
        if (engine::SceneObject* a = arm.get()) model_parts::set_part_color(*a, friend_blue());
}

// After the frame's moves and the camera's: the chevron stands where the head is now.
void FriendMarker::on_after_frame() {
    const AI* brain = brain_.get();
    engine::SceneObject* chevron = chevron_.get();
    const render::Camera* camera = render::Camera::main();
    const bool friendly = brain && brain->factionNum == 1 && !brain->playerAttacked;
    const bool alive = brain && (!brain->damageComponent || brain->damageComponent->alive());
    if (!chevron || !camera || !friendly || !alive) return show(false);
    const engine::Transform* head = nullptr;
    if (const anim::HumanoidRig* rig = rig_.get()) head = rig->bone(anim::HumanBone::Head);
    const engine::Vec3 top = head ? head->position() + engine::Vec3{0, height, 0}
                                  : transform().position() + engine::Vec3{0, 1.7f + height, 0};
    const engine::Vec3 eye = camera->transform().position();
    const engine::Vec3 to_eye = eye - top;
    const float distance = to_eye.length();
    if (distance > maxDistance) return show(false);
    show(true);
    paint();
    const float size = std::max(minSize, 2.0f * distance * std::tan(0.5f * degrees * engine::kDeg2Rad));
    engine::Transform& t = chevron->transform();
    t.set_position(top);
    t.set_rotation(engine::Quat::euler(0, std::atan2(to_eye.x, to_eye.z) * engine::kRad2Deg, 0));
    t.set_local_scale(engine::Vec3::one() * size);
}
