/*
 * Keeps the list of soldiers in a level and answers questions about it. FindClosestTarget walks
 * the list for one soldier, weighs the best hostile soldier against the player and writes the
 * winner straight into the asking soldier. GroupMove walks the same list to pass an order to the
 * player's squad, and on_frame triggers it from a key press. The entries are weak in effect: one
 * may turn empty when its object goes, so each walk tests for null before using it.
 */
#include "platform/shooter/npc_registry.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/shooter/layers.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/player_walker.h"

namespace shooter {

IRONCONVOY_COMPONENT(NpcRegistry) {}

namespace {
// Kept outside the component, so the static accessors work without a registry in the scene.
bool overlay_on = false;
}

bool NpcRegistry::perception_overlay() { return overlay_on; }
void NpcRegistry::set_perception_overlay(bool on) { overlay_on = on; }

engine::SceneObject* npc_player() { return engine::find_with_tag("Player"); }

PlayerWalker* npc_player_walker() {
    engine::SceneObject* player = npc_player();
    return player ? player->get_component<PlayerWalker>() : nullptr;
}

// Looks the object up by name on each call and gives null when the object or its component is
// absent, so callers have to test the result.
NpcRegistry* NpcRegistry::find() {
    engine::SceneObject* o = engine::find("NPC Manager");
    return o ? o->get_component<NpcRegistry>() : nullptr;
}

void NpcRegistry::on_created() { npcs.reserve(64); }

void NpcRegistry::on_frame() {
    if (input::get_key_down(input::Key::F3)) overlay_on = !overlay_on;
    // T: the squad runs to the point the crosshair rests on (within 60 m).
    if (input::get_key_down(input::Key::T))
        if (render::Camera* cam = render::Camera::main()) {
            physics::RaycastHit hit;
            const engine::Transform& eye = cam->transform();
            // squadMoveMask decides what may stop the ray; when nothing does within range, no
            // order goes out.
            if (physics::raycast(eye.position(), eye.forward(), 60.0f, hit, squadMoveMask)) GroupMove(hit.point);
        }
}

// Adding a soldier twice has no effect, which keeps GroupMove from giving it the same order and
// voice line twice.
void NpcRegistry::add(NpcAgent& npc) {
    for (const auto& n : npcs)
        if (n.get() == &npc) return;
    npcs.emplace_back(&npc);
}

void NpcRegistry::remove(const NpcAgent& npc) {
    npcs.erase(std::remove_if(npcs.begin(), npcs.end(), [&](const engine::Ref<NpcAgent>& n) { return n.get() == &npc; }),
               npcs.end());
}

void NpcRegistry::FindClosestTarget(engine::SceneObject& self, NpcAgent& npc, engine::Vec3 position, float range,
                                    int faction) {
    engine::SceneObject* player = npc_player();
    PlayerWalker* walker = player ? player->get_component<PlayerWalker>() : nullptr;
    // Without a player the distance is huge, so it loses to any real range.
    float player_distance = player ? engine::distance(position, player->transform().position()) : 1e30f;
    float detection = range;
    // Sneaking shortens only the range at which the player is noticed, and not once this soldier
    // has heard the player. With a range of 40 and a sneakRangeMod of 0.5, a crouched player is
    // noticed within 20 and a prone one within 15.
    if (walker && !npc.heardPlayer) {
        if (walker->prone) detection = npc.sneakRangeMod * 0.75f * range;
        else if (walker->crouched) detection = npc.sneakRangeMod * range;
    }

    // Soldiers whose object is gone (a random spawn that removed itself) drop out here.
    bool stale = false;
    NpcAgent* best = nullptr;
    // Starting at range means a soldier must be strictly nearer than that to be chosen; each
    // better candidate then lowers the limit.
    float best_distance = range;
    for (const auto& ref : npcs) {
        NpcAgent* other = ref.get();
        if (!other) {
            stale = true;
            continue;
        }
        if (other == &npc || &other->object() == &self) continue;
        const float d = engine::distance(position, other->transform().position());
        if (d < range && d < best_distance && factions_hostile(faction, other->factionNum)) {
            best = other;
            best_distance = d;
        }
    }
    // Empty entries are erased only after the walk, because erasing inside it would invalidate the
    // loop's iterators.
    if (stale)
        npcs.erase(std::remove_if(npcs.begin(), npcs.end(), [](const engine::Ref<NpcAgent>& n) { return !n.get(); }),
                   npcs.end());

    // The player wins only when strictly nearer than the best soldier: with a hostile at 12 and
    // the player at 15, the soldier is taken. Faction 1 never picks the player here.
    if (faction != 1 && player && player_distance < detection && player_distance < best_distance) {
        npc.target = engine::Ref<engine::SceneObject>(player);
        npc.targetEyeHeight = 0.25f * (walker ? walker->capsule_height : 1.8f);
        // A soldier that hunts the player ignores other soldiers, so when the player is out of
        // detection range its old target stays as it was.
        npc.TargetAIComponent = {};
    } else if (!npc.huntPlayer && best) {
        npc.TargetAIComponent = engine::Ref<NpcAgent>(best);
        npc.targetEyeHeight = best->eyeHeight;
        npc.target = engine::Ref<engine::SceneObject>(&best->object());
        npc.lastVisibleTargetPosition = best->transform().position() + best->transform().up() * best->eyeHeight;
    }
}

void NpcRegistry::GroupMove(engine::Vec3 point) {
    for (const auto& ref : npcs) {
        NpcAgent* npc = ref.get();
        if (!npc || npc->factionNum != 1 || npc->leadPlayer) continue;
        // An order clears followPlayer below, so for a soldier sent before it is orderedMove that
        // lets a new order through.
        if (!npc->followPlayer && !npc->orderedMove) continue;
        npc->GoToPosition(point, true);
        npc->followPlayer = false;
        audio::AudioSource* voice = npc->vocalFx.get();
        // An even draw between two lines; if the chosen one is empty the soldier moves silently,
        // without trying the other.
        const engine::AssetPath& line = engine::random().value() > 0.5f ? npc->moveToFx1 : npc->moveToFx2;
        if (voice && !line.path.empty()) {
            voice->clip = audio::find_clip(line);
            voice->pitch = engine::random().range(0.94f, 1.0f);
            voice->play();
        }
    }
}

} // namespace shooter
