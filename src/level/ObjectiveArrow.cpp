/*
 * Draws a HUD marker leading to the current finish point or, when none is up, to the nearest
 * hostile NPC. on_gui has MarkedPoint choose the target afresh on each call, projects it through
 * the main camera and lets MarkerPosition place it on the screen or its border. A visible target
 * gets a ring with the distance above it; any other gets an arrow at the edge with the distance on
 * its inner side. Sizes are given for a screen 720 high and scaled by the real height.
 */
#include "level/ObjectiveArrow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "level/GameController.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/shooter/hud_drawing.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/npc_registry.h"
#include "platform/shooter/player_controller.h"

namespace {

// The finish point of the objective whose instruction shows, when it is up.
engine::SceneObject* CurrentFinishPoint(const GameController& gc) {
    // Both counters are 1-based: currentLevel 3 with FinishCount 1 reads Levels[2].Objectives[0].
    // A counter of 0 gives -1 and so no point.
    const int level = gc.currentLevel - 1;
    if (level < 0 || level >= static_cast<int>(gc.Levels.size())) return nullptr;
    const auto& objectives = gc.Levels[static_cast<std::size_t>(level)].Objectives;
    const int current = gc.FinishCount - 1;
    if (current < 0 || current >= static_cast<int>(objectives.size())) return nullptr;
    engine::SceneObject* point = objectives[static_cast<std::size_t>(current)].FinishPoint.get();
    // An inactive point counts as none, which lets MarkedPoint fall back to an enemy.
    return point && point->active_in_hierarchy() ? point : nullptr;
}

// The living soldier hostile to the player's side nearest to `from`, if any.
const engine::SceneObject* NearestEnemy(engine::Vec3 from, float& eye_height) {
    const shooter::NpcRegistry* registry = shooter::NpcRegistry::find();
    if (!registry) return nullptr;
    const engine::SceneObject* nearest = nullptr;
    float best = 0.0f;
    for (const auto& ref : registry->npcs) {
        const shooter::NpcAgent* npc = ref.get();
        if (!npc || !shooter::factions_hostile(1, npc->factionNum) || !npc->object().active_in_hierarchy()) continue;
        // Squared distances order the same way as real ones, so no root is needed.
        const float d = (npc->transform().position() - from).sqr_length();
        // The first candidate is taken whatever its distance, so the starting best of 0 is never
        // compared. On a tie the earlier one stays.
        if (!nearest || d < best) {
            nearest = &npc->object();
            best = d;
            eye_height = npc->eyeHeight;
        }
    }
    return nearest;
}

} // namespace

// Expects y counted from the top, as on_gui passes it. A point off the screen is pulled along the
// line from the centre onto a border `margin` inside the edges. For a 1280 x 720 screen and margin
// 40, the point (1600, 840) in front of the camera lies (960, 480) from the centre; the scale is 1
// / max(960 / 600, 480 / 320) = 0.625, giving (1240, 660).
engine::Vec2 ObjectiveArrow::MarkerPosition(engine::Vec3 screen, engine::Vec2 size, float margin, bool& on_screen) {
    const engine::Vec2 centre{size.x * 0.5f, size.y * 0.5f};
    on_screen = screen.z > 0.0f && screen.x >= margin && screen.x <= size.x - margin && screen.y >= margin &&
                screen.y <= size.y - margin;
    if (on_screen) return {screen.x, screen.y};
    // Behind the camera the projection is mirrored through the centre.
    engine::Vec2 d{screen.x - centre.x, screen.y - centre.y};
    if (screen.z <= 0.0f) d = {-d.x, -d.y};
    // This also keeps the scale below from dividing by zero.
    if (std::fabs(d.x) < 1e-3f && std::fabs(d.y) < 1e-3f) d = {0.0f, 1.0f}; // straight behind: down
    // The floor of 1 keeps both half extents positive on a screen smaller than two margins.
    const float hx = std::max(1.0f, centre.x - margin), hy = std::max(1.0f, centre.y - margin);
    // The larger ratio belongs to the border that is reached first, so the other coordinate stays
    // within its own limit.
    const float scale = 1.0f / std::max(std::fabs(d.x) / hx, std::fabs(d.y) / hy);
    return {centre.x + d.x * scale, centre.y + d.y * scale};
}

// A finish point wins over an enemy, however near the enemy is. On false, `target` and `enemy` are
// left untouched.
bool ObjectiveArrow::MarkedPoint(const GameController& gc, engine::Vec3 eye, engine::Vec3& target, bool& enemy) const {
    if (const engine::SceneObject* point = CurrentFinishPoint(gc)) {
        target = point->transform().position() + engine::Vec3{0.0f, height, 0.0f};
        enemy = false;
        return true;
    }
    float eye_height = 0.0f;
    const engine::SceneObject* nearest = NearestEnemy(eye, eye_height);
    if (!nearest) return false;
    target = nearest->transform().position() + engine::Vec3{0.0f, eye_height, 0.0f};
    enemy = true;
    return true;
}

void ObjectiveArrow::on_gui() {
    const GameController* gc = controller.get();
    if (!gc || !shooter::hud::drawing() || engine::time().time_scale() <= 0.0f) return;
    // Tested apart from the time scale, because LevelBriefing sets this flag without changing the
    // time scale itself.
    if (const shooter::PlayerController* p = player.get(); p && p->paused) return;
    const GameManager& game = GameManager::Instance();
    if (game.Objectives <= 0 || game.GameStatus) return;
    render::Camera* camera = render::Camera::main();
    if (!camera) return;
    const engine::Vec3 eye = camera->transform().position();
    engine::Vec3 target;
    bool enemy = false;
    if (!MarkedPoint(*gc, eye, target, enemy)) return;
    const engine::Color tint = enemy ? enemyColor : color;
    const char* what = enemy ? "ENEMY " : ""; // the beacon needs no name; an enemy does
    // Standing on it, the marker would only hang overhead with "0 m".
    const engine::Vec3 flat{target.x - eye.x, 0.0f, target.z - eye.z};
    // Height is left out, so a marker raised far above the player still disappears once he stands
    // within hereRadius of it on the ground plan.
    if (flat.sqr_length() < hereRadius * hereRadius) return;

    const engine::Vec2 size = shooter::hud::screen_size();
    // 1 on a screen 720 high, 1.5 at 1080; the margins and drawing sizes below are multiplied by
    // it.
    const float unit = size.y / 720.0f;
    engine::Vec3 p = camera->world_to_screen_point(target, size.x, size.y);
    p.y = size.y - p.y; // the HUD counts from the top
    bool on_screen = false;
    engine::Vec2 at = MarkerPosition(p, size, edgeMargin * unit, on_screen);
    // Under a notch or a rounded corner the marker would be hidden: there it is an arrow at
    // the safe area's edge instead.
    engine::Vec2 safe_min, safe_max;
    shooter::hud::safe_area(safe_min, safe_max);
    const float m = edgeMargin * unit;
    const engine::Vec2 lo{safe_min.x + m, safe_min.y + std::max(m, topMargin * unit)};
    // Keeps hi from falling below lo on a very small safe area, as std::clamp requires.
    const engine::Vec2 hi{std::max(lo.x, safe_max.x - m), std::max(lo.y, safe_max.y - m)};
    if (on_screen && (at.x < lo.x || at.x > hi.x || at.y < lo.y || at.y > hi.y)) on_screen = false;
    // Border positions are clamped too, since MarkerPosition knows the full screen but not the
    // safe area.
    if (!on_screen) at = {std::clamp(at.x, lo.x, hi.x), std::clamp(at.y, lo.y, hi.y)};
    const float metres = (target - eye).length();
    // The cast drops the fraction: 37.9 reads as "37 m". Unlike the hereRadius test, this distance
    // includes height.
    std::snprintf(label_, sizeof label_, "%s%d m", what, static_cast<int>(metres));
    const float text_size = 20.0f * unit;
    const float half_width = shooter::hud::text_width(label_, text_size) * 0.5f;
    const engine::Color shade{0.0f, 0.0f, 0.0f, 0.55f};
    if (on_screen) {
        // Over the crosshair the marker fades, so it never hides what the player aims at.
        const float from_centre = std::hypot(at.x - size.x * 0.5f, at.y - size.y * 0.5f);
        // At 45 units from the centre the fade is (45 - 20) / 50 = 0.5. It stays at 0.3 up to 35
        // units and is full from 70 on. Only the rings fade; the label keeps its tint.
        const float fade = std::clamp((from_centre - 20.0f * unit) / (50.0f * unit), 0.3f, 1.0f);
        const engine::Color ring{tint.r, tint.g, tint.b, tint.a * fade};
        // The wider dark ring goes first, so it shows as an outline around the coloured one.
        shooter::hud::ring(at, 16.0f * unit, {shade.r, shade.g, shade.b, shade.a * fade}, 6.0f * unit);
        shooter::hud::ring(at, 16.0f * unit, ring, 3.0f * unit);
        // A dark copy under the distance keeps it readable over the beacon's light.
        const engine::Vec2 label_at{at.x - half_width, at.y - 44.0f * unit};
        shooter::hud::text({label_at.x + 2.0f * unit, label_at.y + 2.0f * unit}, text_size, label_, {0, 0, 0, 0.8f});
        shooter::hud::text(label_at, text_size, label_, tint);
        return;
    }
    // An arrow head at the edge, pointing out towards the finish point.
    const engine::Vec2 centre{size.x * 0.5f, size.y * 0.5f};
    // Taken from the clamped position, so the arrow points from the screen centre through the
    // place where it is drawn. The floor on the length avoids a division by zero.
    engine::Vec2 dir{at.x - centre.x, at.y - centre.y};
    const float len = std::max(1e-3f, std::sqrt(dir.x * dir.x + dir.y * dir.y));
    dir = {dir.x / len, dir.y / len};
    // A quarter turn of dir. The two barbs lie 16 units to either side of the tail, and the tail
    // and tip lie 13 units behind and ahead of the middle.
    const engine::Vec2 side{-dir.y, dir.x};
    const float l = 26.0f * unit, w = 16.0f * unit;
    const engine::Vec2 tip{at.x + dir.x * l * 0.5f, at.y + dir.y * l * 0.5f};
    const engine::Vec2 back{at.x - dir.x * l * 0.5f, at.y - dir.y * l * 0.5f};
    const engine::Vec2 left{back.x + side.x * w, back.y + side.y * w};
    const engine::Vec2 right{back.x - side.x * w, back.y - side.y * w};
    shooter::hud::disc(at, 24.0f * unit, shade);
    shooter::hud::line(left, tip, tint, 5.0f * unit);
    shooter::hud::line(right, tip, tint, 5.0f * unit);
    shooter::hud::line(back, tip, tint, 4.0f * unit);
    // The distance inside the arrow, clear of its disc whichever edge it sits on.
    const float inset = 30.0f * unit + half_width * std::fabs(dir.x) + text_size * 0.6f * std::fabs(dir.y);
    shooter::hud::text({at.x - dir.x * inset - half_width, at.y - dir.y * inset - text_size * 0.5f}, text_size, label_,
                       tint);
}

IRONCONVOY_COMPONENT(ObjectiveArrow) {
    type.field("controller", &ObjectiveArrow::controller)
        .field("player", &ObjectiveArrow::player)
        .field("color", &ObjectiveArrow::color)
        .field("enemyColor", &ObjectiveArrow::enemyColor)
        .field("edgeMargin", &ObjectiveArrow::edgeMargin)
        .field("topMargin", &ObjectiveArrow::topMargin)
        .field("hereRadius", &ObjectiveArrow::hereRadius)
        .field("height", &ObjectiveArrow::height);
}
