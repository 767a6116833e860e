/*
 * Draws the on-foot overlay from the state of the player, the weapon and the camera, and changes
 * none of it. The first frame fills references the scene left empty and derives the sights and the
 * look from them. Each GUI pass then works outwards from the screen's centre: one of three aiming
 * marks, the hit marker, then the weapon and health panels in the corners. Apart from the player,
 * whatever is missing is tolerated, and the parts that depend on it fall back or are left out.
 */
#include "platform/shooter/shooter_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/shooter/hud_drawing.h"
#include "platform/shooter/iron_sights.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

namespace shooter {

IRONCONVOY_COMPONENT(ShooterHud) {
    type.field("player", &ShooterHud::player).field("inventory", &ShooterHud::inventory).field("scale", &ShooterHud::scale);
}

// References set beforehand are kept and only empty ones are searched for. The order matters: the
// sights come from the player's own object and the look from the inventory, so both owners must be
// resolved first. Without an inventory the look stays empty, and on_gui then treats the view as
// first person.
void ShooterHud::on_first_frame() {
    if (!player) player = engine::find_component<PlayerController>();
    if (!inventory) inventory = engine::find_component<WeaponInventory>();
    if (PlayerController* p = player.get()) sights_ = p->object().get_component<IronSights>();
    if (WeaponInventory* inv = inventory.get()) look_ = inv->look;
    camera_ = render::Camera::main();
}

void ShooterHud::on_gui() {
    const PlayerController* p = player.get();
    // Past this point the player is known to exist. The inventory, weapon, sights and look may
    // still be null, so each use below tests them.
    if (!hud::drawing() || !p || p->dead() || p->paused) return;
    const engine::Vec2 screen = hud::screen_size();
    // On a screen 1080 pixels high with scale 1 this is 1.5, so a margin of 24 units becomes 36
    // pixels. Only the height counts; a wider screen does not enlarge the HUD.
    const float u = screen.y / 720.0f * scale; // one reference pixel
    const engine::Vec2 c = screen * 0.5f;
    const WeaponInventory* inv = inventory.get();
    const Weapon* w = inv ? inv->current_weapon() : nullptr;
    const IronSights* sights = sights_.get();
    const MouseLook* look = look_.get();
    const bool third = look && look->third_person;
    const float now = static_cast<float>(engine::time().time());
    const engine::Color white{1, 1, 1, 0.9f};

    // The scope waits until the sights are almost fully raised. While the blend lies between 0.6
    // and 0.95 the same weapon gets the plain dot of the next branch, and below that the ticks.
    const bool scoped = w && w->first_person_zoom_in_third_person && !third && sights && sights->zoom_blend > 0.95f;
    if (scoped) {
        // The scope: black all round a clear circle, with fine cross hairs.
        const float r = screen.y * 0.46f;
        const engine::Color black{0, 0, 0, 1};
        hud::rect({0, 0}, {c.x - r, screen.y}, black);
        hud::rect({c.x + r, 0}, {screen.x, screen.y}, black);
        // The side bars leave a column 2r wide, and this thick ring blackens its corners. Its
        // radius is 0.76 of the screen's height and its width 0.6, so with half the width on each
        // side it starts at 0.46, the edge of the clear circle. The column's corners lie about
        // 0.68 from the centre, inside the band.
        hud::ring(c, r + screen.y * 0.3f, black, screen.y * 0.6f);
        hud::ring(c, r, {0.05f, 0.05f, 0.05f, 1}, 6 * u);
        hud::line({c.x - r, c.y}, {c.x + r, c.y}, {0, 0, 0, 0.9f}, 1.5f * u);
        hud::line({c.x, c.y - r}, {c.x, c.y + r}, {0, 0, 0, 0.9f}, 1.5f * u);
        // The three heavy posts come from the left, the right and below, and stop a tenth of the
        // radius short of the centre so that the target stays visible. Above the centre there is
        // just the fine line.
        hud::line({c.x - r, c.y}, {c.x - r * 0.1f, c.y}, {0, 0, 0, 1}, 4 * u);
        hud::line({c.x + r * 0.1f, c.y}, {c.x + r, c.y}, {0, 0, 0, 1}, 4 * u);
        hud::line({c.x, c.y + r * 0.1f}, {c.x, c.y + r}, {0, 0, 0, 1}, 4 * u);
        hud::disc(c, 2.0f * u, {0.9f, 0.1f, 0.1f, 1});
    } else if (w && sights && sights->zoom_blend > 0.6f && !third) {
        hud::disc(c, 2.5f * u, {1.0f, 0.15f, 0.1f, 0.95f}); // the sight's dot
    } else if (w) {
        // Four ticks whose gap is the shot cone on screen.
        float gap = 6 * u;
        // Without a camera the gap keeps its minimum of 6 units.
        if (const render::Camera* cam = camera_.get()) {
            const float half_fov = cam->field_of_view * 0.5f * engine::kDeg2Rad;
            // The ratio of the tangents turns the spread angle into a share of half the screen's
            // height. With a spread of 2 degrees, a field of view of 60 and 720 pixels, that is
            // 0.035 / 0.577 * 360, about 22 pixels. A very small spread is held at the minimum, so
            // the ticks never close over the dot.
            gap = std::max(gap, std::tan(w->spread(p->zoomed) * engine::kDeg2Rad) / std::tan(half_fov) * c.y);
        }
        const float len = 9 * u, t = 2 * u;
        hud::line({c.x - gap - len, c.y}, {c.x - gap, c.y}, white, t);
        hud::line({c.x + gap, c.y}, {c.x + gap + len, c.y}, white, t);
        hud::line({c.x, c.y - gap - len}, {c.x, c.y - gap}, white, t);
        hud::line({c.x, c.y + gap}, {c.x, c.y + gap + len}, white, t);
        hud::disc(c, 1.5f * u, white);
    }
    // Hit marker: a short cross, red for a head hit.
    if (w && w->last_shot.hit_target && now < w->last_shot.time + 0.25f) {
        const engine::Color mark = w->last_shot.head_hit ? engine::Color{1, 0.2f, 0.15f, 1} : engine::Color{1, 1, 1, 1};
        // Each arm runs diagonally from 7 to 15 units off the centre on both axes, which leaves
        // the aiming point uncovered. The marker lasts a quarter of a second after the shot.
        const float a = 7 * u, b = 15 * u;
        hud::line({c.x - b, c.y - b}, {c.x - a, c.y - a}, mark, 2.5f * u);
        hud::line({c.x + a, c.y - a}, {c.x + b, c.y - b}, mark, 2.5f * u);
        hud::line({c.x - b, c.y + b}, {c.x - a, c.y + a}, mark, 2.5f * u);
        hud::line({c.x + a, c.y + a}, {c.x + b, c.y + b}, mark, 2.5f * u);
    }

    // The panels keep inside the safe area (a notch, rounded corners).
    engine::Vec2 safe_min, safe_max;
    hud::safe_area(safe_min, safe_max);
    // Weapon panel, bottom right.
    const engine::Vec2 br{safe_max.x - 24 * u, safe_max.y - 24 * u};
    // The backing is drawn before the text that lies on it, and also when no weapon is held.
    hud::rect({br.x - 250 * u, br.y - 92 * u}, {br.x + 8 * u, br.y + 8 * u}, {0.05f, 0.07f, 0.08f, 0.55f});
    if (w) {
        // The closing true makes x the right edge of the text, so longer names grow to the left
        // and stay inside the margin.
        hud::text({br.x, br.y - 88 * u}, 22 * u, w->display_name.c_str(), {0.95f, 0.78f, 0.3f, 1}, true);
        if (w->melee) std::snprintf(ammo_text_, sizeof ammo_text_, "--");
        else std::snprintf(ammo_text_, sizeof ammo_text_, "%d / %d", w->ammo, w->reserve);
        hud::text({br.x, br.y - 60 * u}, 40 * u, ammo_text_, w->reloading ? engine::Color{1, 0.6f, 0.3f, 1} : white, true);
        if (w->reloading) hud::text({br.x - 160 * u, br.y - 24 * u}, 18 * u, "RELOADING", {1, 0.6f, 0.3f, 1});
    }
    if (inv) {
        std::snprintf(ammo_text_, sizeof ammo_text_, "GRENADES %d", inv->grenades);
        hud::text({br.x - 240 * u, br.y - 24 * u}, 16 * u, ammo_text_, {0.8f, 0.85f, 0.8f, 1});
    }
    // Health, bottom left.
    const float hp = std::clamp(p->hit_points / std::max(1.0f, p->max_hit_points), 0.0f, 1.0f);
    const engine::Vec2 bl{safe_min.x + 24 * u, safe_max.y - 24 * u};
    hud::rect({bl.x - 8 * u, bl.y - 56 * u}, {bl.x + 232 * u, bl.y + 8 * u}, {0.05f, 0.07f, 0.08f, 0.55f});
    // Rounding up keeps a living player with 0.4 points at 1 instead of 0. The number is not
    // clamped to the maximum, unlike the bar: 120 points of 100 read as 120 beside a full bar.
    std::snprintf(health_text_, sizeof health_text_, "HEALTH %d", static_cast<int>(std::ceil(p->hit_points)));
    hud::text({bl.x, bl.y - 52 * u}, 18 * u, health_text_, white);
    hud::rect({bl.x, bl.y - 22 * u}, {bl.x + 220 * u, bl.y - 4 * u}, {0.2f, 0.2f, 0.2f, 0.8f});
    // The bar turns red at 35 percent or less. The share was clamped to 0..1 with a divisor of at
    // least 1, so a maximum of zero cannot divide by zero or stretch the bar past its 220 units.
    const engine::Color bar = hp > 0.35f ? engine::Color{0.35f, 0.8f, 0.3f, 1} : engine::Color{0.9f, 0.25f, 0.2f, 1};
    hud::rect({bl.x, bl.y - 22 * u}, {bl.x + 220 * u * hp, bl.y - 4 * u}, bar);
}

} // namespace shooter
