/*
 * Derives the strength of the red vignette and the direction of the hit arc from the player's
 * last-hit fields in on_frame, then draws them in on_gui from those stored values.
 */
#include "platform/shooter/pain_fade.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/hud_drawing.h"
#include "platform/shooter/player_controller.h"

namespace shooter {

IRONCONVOY_COMPONENT(PainFade) {
    type.field("player", &PainFade::player)
        .field("fade_seconds", &PainFade::fade_seconds)
        .field("direction_seconds", &PainFade::direction_seconds);
}

void PainFade::on_first_frame() {
    if (!player) player = engine::find_component<PlayerController>();
}

void PainFade::on_frame() {
    const PlayerController* p = player.get();
    if (!p) return;
    const float since = static_cast<float>(engine::time().time()) - p->last_hit_time;
    // Hits below 14 points flare as if they were 14, and 40 or more give full strength. A hit of
    // 20 starts at 0.5 and is down to 0.25 after half of fade_seconds.
    const float flare = std::clamp(p->last_hit_amount / 40.0f, 0.35f, 1.0f) * std::max(0.0f, 1.0f - since / fade_seconds);
    // Zero while health is at 35% or more, rising to 1 at no health. At 17.5 of 100 it is 0.5,
    // which holds the vignette at 0.275 between hits.
    const float low = 1.0f - std::clamp(p->hit_points / std::max(1.0f, p->max_hit_points) / 0.35f, 0.0f, 1.0f);
    intensity = std::clamp(std::max(flare, low * 0.55f), 0.0f, 1.0f);
    hint_intensity = p->last_hit_directed ? std::max(0.0f, 1.0f - since / direction_seconds) : 0.0f;
    if (hint_intensity <= 0.0f) return;
    // Where the hit came from, seen from the way the camera looks, on the ground plane.
    const engine::Vec3 to = p->last_hit_from - transform().position();
    const engine::Vec3 fwd = transform().forward();
    const engine::Vec3 right = transform().right();
    const float x = engine::dot(to, right), z = engine::dot(to, fwd);
    // Passing x before z measures from straight ahead: a hit from the right gives 90 degrees. An
    // attacker within a centimetre has no usable direction and counts as ahead.
    hint_angle = (x * x + z * z) > 1e-4f ? std::atan2(x, z) * engine::kRad2Deg : 0.0f;
}

void PainFade::on_gui() {
    if (!hud::drawing()) return;
    if (intensity > 0.01f) hud::vignette({0.65f, 0.0f, 0.0f, 0.75f * intensity}, 0.55f);
    if (hint_intensity > 0.01f) {
        const engine::Vec2 screen = hud::screen_size();
        const float a = hint_angle * engine::kDeg2Rad;
        hud::arc(screen * 0.5f, screen.y * 0.3f, a - 0.35f, a + 0.35f, {1, 0.15f, 0.1f, 0.85f * hint_intensity},
                 screen.y * 0.018f);
    }
}

} // namespace shooter
