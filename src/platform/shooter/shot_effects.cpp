/*
 * Shows bullet holes, sparks, hit puffs, tracers and blasts from objects made once in on_created()
 * and reused from then on, so a shot creates nothing new in the scene. Holes and tracers are taken
 * in turn from fixed arrays, while the blast and the two emitters exist once each. Showing a piece
 * means placing it and giving it a size; on_frame() shrinks tracers and the blast back to nothing
 * when their time is up, whereas holes stay until their turn comes again.
 */
#include "platform/shooter/shot_effects.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"

namespace shooter {

IRONCONVOY_COMPONENT(ShotEffects) {
    type.field("tracer_seconds", &ShotEffects::tracer_seconds).field("blast_seconds", &ShotEffects::blast_seconds);
}

namespace {

// Pieces are roots of their own: placing one then costs no walk up a parent chain.
engine::SceneObject& make_piece(engine::Scene& scene, const char* name, const char* mesh,
                                const std::shared_ptr<render::Material>& material) {
    // The material is passed in shared, so changing it on one piece changes the others made with
    // it.
    engine::SceneObject& o = scene.create_object(name);
    auto* r = o.add_component<render::MeshRenderer>();
    r->set_mesh(render::Mesh::builtin(mesh));
    r->set_material(material);
    o.transform().set_local_scale({}); // hidden until used: activity switches would walk the hierarchy
    return o;
}

render::ParticleEmitter& make_emitter(engine::Scene& scene, const char* name, engine::Color color, float speed) {
    engine::SceneObject& o = scene.create_object(name);
    auto* e = o.add_component<render::ParticleEmitter>();
    e->play_on_awake = false;
    e->looping = false;
    // With emission, looping and play on awake all off, the emitter stays quiet until impact() or
    // blast() asks for a burst through emit().
    e->emission_enabled = false;
    e->start_lifetime = 0.25f;
    e->start_lifetime_variation = 0.1f;
    e->start_speed = speed;
    e->start_speed_variation = speed * 0.5f;
    e->start_size = 0.05f;
    e->size_over_life_to = 0.2f;
    e->start_color = color;
    e->color_over_life_from = engine::Color::white();
    e->color_over_life_to = {1, 1, 1, 0};
    e->gravity_modifier = 0.6f;
    e->cone_angle = 35.0f;
    e->max_particles = 96;
    e->additive = true;
    return *e;
}

} // namespace

// The pieces belong to the scene and not to this object, so they do not move along with it.
void ShotEffects::on_created() {
    engine::Scene& root = object().scene();
    auto hole = render::Material::make(render::ShaderKind::Unlit, {0.06f, 0.06f, 0.05f, 1});
    for (auto& d : decals_) {
        d = &make_piece(root, "BulletHole", "quad", hole);
    }
    auto streak = render::Material::make(render::ShaderKind::Transparent, {1.0f, 0.85f, 0.45f, 0.7f});
    for (auto& t : tracers_) t = &make_piece(root, "Tracer", "box", streak);
    auto fire = render::Material::make(render::ShaderKind::Transparent, {1.0f, 0.55f, 0.15f, 0.55f});
    blast_ = &make_piece(root, "Blast", "sphere", fire);
    sparks_ = &make_emitter(root, "Sparks", {1.0f, 0.8f, 0.35f, 1}, 4.0f);
    blood_ = &make_emitter(root, "HitPuff", {0.55f, 0.05f, 0.04f, 1}, 1.5f);
}

void ShotEffects::impact(engine::Vec3 point, engine::Vec3 normal, bool flesh) {
    render::ParticleEmitter* e = flesh ? blood_.get() : sparks_.get();
    if (e) {
        // The small push along the normal starts the burst just outside the surface; it relies on
        // a normal of unit length, as does the hole's offset below.
        e->transform().set_position(point + normal * 0.02f);
        e->transform().set_rotation(engine::Quat::look_rotation(normal));
        e->emit(flesh ? 10 : 14);
    }
    if (flesh) return; // holes stay in walls, not in bodies that move
    engine::SceneObject* d = decals_[static_cast<std::size_t>(next_decal_)].get();
    // Steps on before the null check, so a piece that has gone missing costs one hole and does not
    // block the ones after it. Once the array has gone round, the oldest hole is the one moved.
    next_decal_ = (next_decal_ + 1) % kDecals;
    if (!d) return;
    // The quad faces -Z: turn it to face back along the normal, a hair off the surface.
    d->transform().set_position(point + normal * 0.01f);
    d->transform().set_rotation(engine::Quat::look_rotation(-normal));
    d->transform().set_local_scale({0.07f, 0.07f, 1});
}

void ShotEffects::tracer(engine::Vec3 from, engine::Vec3 to) {
    const std::size_t i = static_cast<std::size_t>(next_tracer_);
    next_tracer_ = (next_tracer_ + 1) % kTracers;
    engine::SceneObject* t = tracers_[i].get();
    const engine::Vec3 d = to - from;
    const float len = d.length();
    // Shots under half a metre get no streak; this also keeps a zero length away from the division
    // below.
    if (!t || len < 0.5f) return;
    // A short streak part of the way along, as a bullet seen for one frame.
    const float streak = std::min(len * 0.5f, 6.0f);
    // The streak is half the distance, at most 6 m, and starts 35% into the room left over. For a
    // 20 m shot that is 0.35 * 14 = 4.9 m from the muzzle end; adding half the streak puts the
    // centre at 7.9 m, so it spans 4.9 to 10.9 m. A 4 m shot gets 2 m, from 0.7 to 2.7.
    t->transform().set_position(from + d * (0.35f * (len - streak) / len) + d.normalized() * (streak * 0.5f));
    t->transform().set_rotation(engine::Quat::look_rotation(d));
    t->transform().set_local_scale({0.015f, 0.015f, streak});
    tracer_until_[i] = static_cast<float>(engine::time().time()) + tracer_seconds;
}

void ShotEffects::blast(engine::Vec3 point, float radius) {
    engine::SceneObject* b = blast_.get();
    // There is one blast piece, so a second blast during the first moves it and starts its time
    // again.
    if (!b) return;
    b->transform().set_position(point);
    b->transform().set_local_scale(engine::Vec3::one() * (radius * 1.2f));
    blast_until_ = static_cast<float>(engine::time().time()) + blast_seconds;
    if (render::ParticleEmitter* e = sparks_.get()) {
        // Shares the emitter with impact(), so position and rotation have to be set before every
        // burst.
        e->transform().set_position(point);
        e->transform().set_rotation(engine::Quat::look_rotation(engine::Vec3::up()));
        e->emit(40);
    }
}

void ShotEffects::on_frame() {
    const float now = static_cast<float>(engine::time().time());
    for (std::size_t i = 0; i < tracers_.size(); ++i)
        if (engine::SceneObject* t = tracers_[i].get(); t && tracer_until_[i] > 0.0f && now >= tracer_until_[i]) {
            t->transform().set_local_scale({});
            tracer_until_[i] = 0.0f;
        }
    if (engine::SceneObject* b = blast_.get(); b && blast_until_ > 0.0f && now >= blast_until_) {
        b->transform().set_local_scale({});
        blast_until_ = 0.0f;
    }
}

} // namespace shooter
