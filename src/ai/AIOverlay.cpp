// The perception overlay: what a soldier sees and hears, drawn over the 3D view for one
// soldier (drawDebugGizmos) or all at once (F3). Sight range and arc on the ground,
// hearing radius, the line to the target (green seen, red blocked), the last seen position
// and a label over the head: faction, behaviour and hit points.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/AI.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/shooter/hud_drawing.h"
#include "platform/shooter/npc_damage.h"
#include "platform/shooter/npc_registry.h"

namespace {

const engine::Color kSight{1.0f, 0.85f, 0.2f, 0.9f};
const engine::Color kHearing{0.35f, 0.7f, 1.0f, 0.7f};
const engine::Color kSeen{0.2f, 1.0f, 0.3f, 1.0f};
const engine::Color kBlocked{1.0f, 0.25f, 0.2f, 1.0f};
const engine::Color kLabelBack{0.0f, 0.0f, 0.0f, 0.55f};

// Screen pixels (y down) of a world point; false behind the camera.
bool to_screen(const render::Camera& cam, engine::Vec3 world, engine::Vec2& out) {
    const engine::Vec2 size = shooter::hud::screen_size();
    const engine::Vec3 p = cam.world_to_screen_point(world, size.x, size.y);
    if (p.z <= 0.05f) return false;
    out = {p.x, size.y - p.y};
    return true;
}

void line3(const render::Camera& cam, engine::Vec3 a, engine::Vec3 b, engine::Color c, float width) {
    engine::Vec2 sa, sb;
    if (to_screen(cam, a, sa) && to_screen(cam, b, sb)) shooter::hud::line(sa, sb, c, width);
}

void dot3(const render::Camera& cam, engine::Vec3 p, engine::Color c, float radius) {
    engine::Vec2 s;
    if (to_screen(cam, p, s)) shooter::hud::disc(s, radius, c);
}

// A circle on the ground from `from` to `to` degrees of yaw (0 along +z), as segments.
void ground_arc(const render::Camera& cam, engine::Vec3 centre, float radius, float from, float to, engine::Color c) {
    constexpr int kSegments = 24;
    engine::Vec3 prev{};
    for (int i = 0; i <= kSegments; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / kSegments) * engine::kDeg2Rad;
        const engine::Vec3 p = centre + engine::Vec3{std::sin(a) * radius, 0.05f, std::cos(a) * radius};
        if (i > 0) line3(cam, prev, p, c, 1.5f);
        prev = p;
    }
}

} // namespace

void AI::on_gui() {
    if (!drawDebugGizmos && !shooter::NpcRegistry::perception_overlay()) return;
    if (!shooter::hud::drawing()) return;
    draw_overlay();
}

void AI::draw_overlay() {
    const render::Camera* cam = render::Camera::main();
    if (!cam) return;
    const engine::Vec3 pos = transform().position();
    const engine::Vec3 eye = pos + transform().up() * eyeHeight;
    const float yaw = transform().euler_angles().y;

    // Sight: the range on the ground and the back's blind arc edges (116.7° either side).
    const float range = attackRangeAmt > 200.0f ? attackRange : attackRangeAmt;
    ground_arc(*cam, pos, range, yaw - 116.7f, yaw + 116.7f, kSight);
    for (float side : {-116.7f, 116.7f}) {
        const float a = (yaw + side) * engine::kDeg2Rad;
        line3(*cam, pos + engine::Vec3{0, 0.05f, 0}, pos + engine::Vec3{std::sin(a) * range, 0.05f, std::cos(a) * range},
              kSight, 1.5f);
    }
    ground_arc(*cam, pos, listenRange, 0.0f, 360.0f, kHearing);

    dot3(*cam, pos, engine::Color{1, 1, 0, 1}, 4.0f);
    dot3(*cam, eye, engine::Color{1, 0, 0, 1}, 4.0f);
    dot3(*cam, eye + transform().forward() * 0.6f, engine::Color{0, 1, 0, 1}, 3.0f);
    if (engine::SceneObject* t = target.get()) {
        const engine::Vec3 aim = t->transform().position() + transform().up() * targetEyeHeight;
        line3(*cam, eye, aim, targetVisible ? kSeen : kBlocked, 2.5f);
        line3(*cam, eye, lastVisibleTargetPosition, engine::Color{1, 1, 0.3f, 0.6f}, 1.0f);
        dot3(*cam, lastVisibleTargetPosition, targetVisible ? kSeen : kBlocked, 5.0f);
    }

    // The label over the head; far soldiers' labels are smaller, and beyond 60 m left out,
    // so a crowd in the distance does not bury the near ones under text.
    const float seen_from = engine::distance(cam->transform().position(), pos);
    if (seen_from > 60.0f) return;
    engine::Vec2 head;
    if (!to_screen(*cam, pos + engine::Vec3{0, 2.15f, 0}, head)) return;
    const float hp = damageComponent ? damageComponent->hitPoints : 0.0f;
    char text[96];
    std::snprintf(text, sizeof text, "%s F%d %s %.0f HP", label.empty() ? "" : label.c_str(), factionNum, state_name(),
                  static_cast<double>(hp));
    const float near_size = std::max(14.0f, 0.021f * shooter::hud::screen_size().y); // readable on any screen
    const float size = near_size * engine::clamp(25.0f / std::max(seen_from, 1.0f), 0.7f, 1.0f);
    const float w = shooter::hud::text_width(text, size);
    shooter::hud::rect({head.x - 0.5f * w - 4.0f, head.y - 2.0f}, {head.x + 0.5f * w + 4.0f, head.y + size + 3.0f}, kLabelBack);
    shooter::hud::text({head.x - 0.5f * w, head.y}, size, text, engine::Color{1, 1, 1, 1});
}
