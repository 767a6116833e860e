#include "bot/Bot.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "bot/BotAim.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/nav/nav_queries.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/layers.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon.h"

namespace bot {

using engine::Vec3;

namespace {

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    engine::log_info(std::string("bot: ") + line);
}

// What a vehicle must steer clear of: the world, cover and props.
constexpr std::uint32_t kVehicleObstacles = (1u << shooter::layers::kDefault) | (1u << shooter::layers::kWorld) |
                                            (1u << shooter::layers::kCover);

float flat_distance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0.0f, a.z - b.z}.length(); }

} // namespace

Bot::Bot(BotSettings settings) : settings_(settings), random_(settings.seed) {
    engage_distance_ = settings_.engage_distance;
}

float Bot::random01() { return static_cast<float>(random_() >> 40) / static_cast<float>(1ull << 24); }

// A stand `engage_distance_` from the enemy on the walkable ground with a clear line to it:
// on the side it comes from first, then further round (every `turn`-th try starts further
// round, so a lamp post in the line is walked past rather than up to).
Vec3 Bot::find_stand(const Enemy& e, Vec3 feet, int turn) const {
    Vec3 away = Vec3{feet.x - e.feet.x, 0.0f, feet.z - e.feet.z};
    away = away.sqr_length() > 1e-6f ? away.normalized() : Vec3{0, 0, -1};
    const float base = std::atan2(away.x, away.z);
    const Vec3 aim = e.has_head ? e.head : e.body;
    std::optional<Vec3> first;
    for (int k = 0; k < 9; ++k) {
        // 0, +20, -20, +40, -40, ... degrees, shifted by the tries so far
        const int step = (k + 1) / 2 * (k % 2 ? 1 : -1) + (turn % 2 ? turn : -turn);
        const float a = base + static_cast<float>(step) * 0.349f;
        Vec3 stand = e.feet + Vec3{std::sin(a), 0.0f, std::cos(a)} * engage_distance_;
        nav::NavHit on_mesh;
        if (!nav::sample_position(stand, 3.0f, on_mesh)) continue;
        stand = on_mesh.position;
        if (!first) first = stand;
        if (BotSenses::clear_line(stand + Vec3{0.0f, 1.6f, 0.0f}, aim, *e.object)) return stand;
    }
    return first.value_or(e.feet + away * engage_distance_);
}

// Soldiers shoot back: against them it stands off beyond their shooting range.
float Bot::engage_distance() const {
    for (const Enemy& e : senses_.enemies())
        if (e.side != 0) return settings_.soldier_engage_distance;
    return settings_.engage_distance;
}

const Enemy* Bot::current_enemy() const {
    for (const Enemy& e : senses_.enemies())
        if (e.object == target_) return &e;
    return nullptr;
}

void Bot::before_frame(engine::Engine& engine) {
    hands_.begin_frame();
    if (phase_ == Phase::Over) return;
    const double now = engine.time().time();
    const float dt = static_cast<float>(std::max(0.0, std::min(0.1, now - last_time_)));
    last_time_ = now;
    const bool on_foot = senses_.update(engine);
    const std::optional<LevelView>& level = senses_.level();
    const bool at_the_wheel = level && phase_ == Phase::Driving;
    if (!on_foot && !at_the_wheel) {
        if (started_ >= 0.0 && level_decided(now)) return;
        return; // nothing to play yet
    }
    if (started_ < 0.0) {
        if (level && level->number == 0) return; // the level's first frame has not run yet
        started_ = now;
        scene_ = engine.active_scene().name();
        if (level) {
            level_number_ = level->number;
            coins_at_start_ = level->coin_balance;
            scene_ = "level " + std::to_string(level_number_);
        }
        say("playing %s with seed %llu", scene_.c_str(), static_cast<unsigned long long>(settings_.seed));
        last_health_ = senses_.health();
    }
    // Held still by the level's briefing: a player taps it away and plays.
    if (on_foot && level && senses_.controller()->paused) {
        if (now - last_back_ > 1.0) {
            say("the briefing is up: skipping it");
            hands_.tap_back();
            last_back_ = now;
        }
        return;
    }
    if (level_decided(now)) return;
    if (on_foot && senses_.controller()->dead()) {
        if (!level) return end(Outcome::Lost, now, "killed");
        if (!killed_) say("killed; waiting for the level's result");
        killed_ = true;
        hands_.release_all();
        return;
    }
    if (now - started_ > (level ? settings_.level_time_limit : settings_.time_limit)) return end(Outcome::Lost, now, "out of time");
    if (phase_ == Phase::Driving) return drive(now, dt);
    if (senses_.health() < last_health_ - 0.01f) hurt_at_ = now;
    last_health_ = senses_.health();
    count_downed(now);

    switch (phase_) {
    case Phase::Settling:
        if (now - started_ >= settings_.settle_seconds) phase_ = Phase::Choosing;
        break;
    case Phase::Choosing:
        if (!want_vehicle() && !want_health(now)) choose();
        break;
    case Phase::Approaching:
        if (!want_health(now) && !turn_on_threat()) approach(dt);
        break;
    case Phase::Engaging:
        if (!want_health(now)) {
            turn_on_threat();
            engage(now, dt);
        }
        break;
    case Phase::Reloading: reload(); break;
    case Phase::Finishing:
        if (!senses_.enemies().empty()) phase_ = Phase::Choosing; // the next wave
        else if (!want_health(now)) finish(dt);
        break;
    case Phase::Healing: heal(now, dt); break;
    case Phase::Covering: cover(now, dt); break;
    case Phase::Boarding: board(dt); break;
    case Phase::Driving:
    case Phase::Over: break;
    }
    if (!level && outcome_ == Outcome::Playing && phase_ == Phase::Finishing && senses_.enemies().empty() &&
        !senses_.finish_point())
        end(Outcome::Won, now, "");
}

// A level of the game is decided by its result panel, not by what the bot counted.
bool Bot::level_decided(double now) {
    const std::optional<LevelView>& level = senses_.level();
    if (!level || level->state == LevelView::State::Playing) return false;
    kills_ = level->kills;
    head_shots_ = level->head_shots;
    coins_ = level->coin_balance - coins_at_start_;
    if (level->state == LevelView::State::Won) end(Outcome::Won, now, "");
    else end(Outcome::Lost, now, killed_ ? "killed" : "out of time");
    return true;
}

// Hurt: a health pick-up near enough, else (hurt badly and under fire) cover for a while.
bool Bot::want_health(double now) {
    if (phase_ == Phase::Healing || phase_ == Phase::Covering) return true;
    const float share = senses_.health() / senses_.max_health();
    const float nearest = senses_.enemies().empty() ? 1e9f : flat_distance(senses_.enemies().front().feet, senses_.feet());
    const bool enemy_near = nearest < 35.0f;
    // Hurt, or (with nobody about) short of full health: a lull is the time to top up.
    const Vec3* nearest_pickup = pickup_to_fetch(senses_.health_pickups());
    if ((share < settings_.heal_below || (nearest > 70.0f && share < 0.95f)) && nearest_pickup) {
        const Vec3 pickup = *nearest_pickup;
        // Not a long run with its back to an enemy near, and only a step or two in the sight
        // of one within his range.
        const float reach = enemy_near ? (nearest_threat() ? 6.0f : 12.0f) : settings_.heal_reach;
        if (flat_distance(pickup, senses_.feet()) <= reach) {
            hands_.hold("Fire1", false);
            hands_.hold("Fire2", false);
            fetching_ = pickup;
            pilot_.go_to(senses_.feet(), pickup);
            say("hurt (%.0f of %.0f): fetching a health pick-up %.1f m away", senses_.health(), senses_.max_health(),
                pilot_.remaining(senses_.feet()));
            phase_ = Phase::Healing;
            phase_since_ = now;
            fetching_rounds_ = false;
            return true;
        }
    }
    if (want_rounds(now)) return true;
    if (share >= settings_.cover_below || now - hurt_at_ > 1.0 || now - last_cover_ < 8.0 ||
        senses_.enemies().empty())
        return false;
    // Cover: the nearest spot on the mesh that none of the enemies within range can see.
    const Enemy& threat = senses_.enemies().front();
    const Vec3 feet = senses_.feet();
    std::vector<Vec3> eyes;
    for (const Enemy& e : senses_.enemies())
        if (flat_distance(e.feet, feet) < 40.0f || eyes.empty()) eyes.push_back(e.has_head ? e.head : e.body);
    float best = 1e9f;
    Vec3 spot{};
    for (float radius : {4.0f, 7.0f, 11.0f}) {
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * (6.2831853f / 16.0f);
            nav::NavHit hit;
            if (!nav::sample_position(feet + Vec3{std::sin(a) * radius, 0.0f, std::cos(a) * radius}, 2.0f, hit)) continue;
            const Vec3 chest = hit.position + Vec3{0.0f, 1.2f, 0.0f};
            // Hidden from the nearest enemy at least; each other one that still sees it counts
            // as 10 m more to run.
            if (BotSenses::open_view(eyes.front(), chest)) continue;
            float seen_by = 0.0f;
            for (const Vec3& eye : eyes) seen_by += BotSenses::open_view(eye, chest) ? 1.0f : 0.0f;
            const float d = flat_distance(feet, hit.position) - 0.3f * flat_distance(threat.feet, hit.position) +
                            10.0f * seen_by;
            if (d < best) {
                best = d;
                spot = hit.position;
            }
        }
        if (best < 1e8f) break;
    }
    last_cover_ = now;
    if (best > 1e8f) {
        say("hurt (%.0f of %.0f) and under fire, but no cover near", senses_.health(), senses_.max_health());
        return false;
    }
    hands_.hold("Fire1", false);
    hands_.hold("Fire2", false);
    pilot_.go_to(feet, spot);
    say("hurt (%.0f of %.0f) and under fire: taking cover %.1f m away from %s", senses_.health(),
        senses_.max_health(), flat_distance(feet, spot), threat.object->name().c_str());
    phase_ = Phase::Covering;
    phase_since_ = now;
    return true;
}

// Short of rounds: the wave's box, on the terms of a health pick-up (a walk in a lull, a step
// near an enemy); with the gun dry it is worth any walk. A long level of n + 2 soldiers
// empties a full reserve.
bool Bot::want_rounds(double now) {
    const shooter::Weapon* w = senses_.weapon();
    const Vec3* box = pickup_to_fetch(senses_.ammo_pickups());
    if (!w || w->melee || !box) return false;
    const float nearest = senses_.enemies().empty() ? 1e9f : flat_distance(senses_.enemies().front().feet, senses_.feet());
    const bool dry = w->ammo + w->reserve == 0;
    const bool low = w->reserve < 2 * w->magazine_size;
    const bool room = w->reserve + 30 <= w->max_reserve; // the box would not be wasted
    float reach = 0.0f;
    if (dry) reach = 1e9f;
    else if (nearest > 70.0f && room) reach = settings_.heal_reach;
    else if (low) reach = nearest >= 35.0f ? settings_.heal_reach : (nearest_threat() ? 6.0f : 12.0f);
    const Vec3 pickup = *box;
    if (flat_distance(pickup, senses_.feet()) > reach) return false;
    hands_.hold("Fire1", false);
    hands_.hold("Fire2", false);
    fetching_ = pickup;
    pilot_.go_to(senses_.feet(), pickup);
    say("%d rounds left: fetching a box of rounds %.1f m away", w->ammo + w->reserve, pilot_.remaining(senses_.feet()));
    phase_ = Phase::Healing;
    phase_since_ = now;
    fetching_rounds_ = true;
    return true;
}

// The nearest of `pickups` it has not walked to in vain.
const Vec3* Bot::pickup_to_fetch(const std::vector<Vec3>& pickups) const {
    for (const Vec3& p : pickups) {
        bool missed = false;
        for (const Vec3& m : missed_pickups_) missed = missed || engine::distance(m, p) < 0.5f;
        if (!missed) return &p;
    }
    return nullptr;
}

void Bot::heal(double now, float dt) {
    // Shot at on the way, not a step from it: turn and fight.
    if (now - hurt_at_ < 0.05 && now - phase_since_ > 0.5 && pilot_.remaining(senses_.feet()) > 4.0f) {
        say("shot at on the way to the pick-up (%.0f of %.0f); fighting back", senses_.health(), senses_.max_health());
        phase_ = Phase::Choosing;
        target_ = nullptr;
        return;
    }
    const Steering s = pilot_.steer(senses_.feet(), senses_.view_yaw(), dt);
    const std::vector<Vec3>& left = fetching_rounds_ ? senses_.ammo_pickups() : senses_.health_pickups();
    bool gone = true;
    for (const Vec3& p : left) gone = gone && flat_distance(p, fetching_) > 0.5f;
    if (gone || s.arrived || now - phase_since_ > 25.0 || pilot_.stuck_count() > 4) {
        hands_.move(0.0f, 0.0f);
        if (!gone) missed_pickups_.push_back(fetching_);
        if (fetching_rounds_) {
            const shooter::Weapon* w = senses_.weapon();
            say("%s (%d rounds)", gone ? "picked up rounds" : "no rounds there", w ? w->ammo + w->reserve : 0);
        } else {
            say("%s (%.0f of %.0f)", gone ? "picked up health" : "no health there", senses_.health(), senses_.max_health());
        }
        phase_ = Phase::Choosing;
        target_ = nullptr;
        return;
    }
    walk(s, dt);
}

void Bot::cover(double now, float dt) {
    const Steering s = pilot_.steer(senses_.feet(), senses_.view_yaw(), dt);
    const bool arrived = s.arrived || now - phase_since_ >= 6.0;
    // Still shot at on the way (by one it can shoot back), or there: the spot hides nothing.
    const bool shot_at = now - hurt_at_ < 0.05 && now - phase_since_ > 1.0;
    if ((shot_at && nearest_threat()) || (arrived && (shot_at || nearest_threat()))) {
        say("no cover here (%.0f of %.0f): fighting back", senses_.health(), senses_.max_health());
        phase_ = Phase::Choosing;
        target_ = nullptr;
        return;
    }
    if (!arrived) return walk(s, dt);
    hands_.move(0.0f, 0.0f);
    hands_.hold("Sprint", false);
    // In cover it faces the nearest enemy, so it is ready when one comes round.
    if (!senses_.enemies().empty()) look_at(senses_.enemies().front().body, dt);
    // A magazine filled while hidden.
    if (const shooter::Weapon* w = senses_.weapon(); w && !w->reloading && w->can_reload() && w->ammo < w->magazine_size)
        hands_.tap("Reload");
    const bool close = !senses_.enemies().empty() &&
                       flat_distance(senses_.enemies().front().feet, senses_.feet()) < engage_distance() * 0.4f;
    if (now - phase_since_ > 9.0 || close) {
        say("leaving cover (%.0f of %.0f)", senses_.health(), senses_.max_health());
        phase_ = Phase::Choosing;
        target_ = nullptr;
    }
}

// The level gives a vehicle and its finish point lies far: walk to the door and get in.
bool Bot::want_vehicle() {
    const std::optional<LevelView>& level = senses_.level();
    if (drove_ || !level || level->vehicles.empty() || !level->finish) return false;
    const Vec3 feet = senses_.feet();
    if (flat_distance(feet, *level->finish) <= settings_.drive_beyond) return false;
    std::size_t best = 0;
    for (std::size_t i = 1; i < level->vehicles.size(); ++i)
        if (flat_distance(level->vehicles[i].door, feet) < flat_distance(level->vehicles[best].door, feet)) best = i;
    const VehicleView& v = level->vehicles[best];
    // Worth it only when the vehicle stands nearer than the finish point.
    if (flat_distance(v.door, feet) > 0.5f * flat_distance(feet, *level->finish)) return false;
    drove_ = true;
    vehicle_ = best;
    nav::NavHit on_mesh;
    Vec3 door = v.door;
    if (nav::sample_position(door, 2.0f, on_mesh)) door = on_mesh.position;
    pilot_.go_to(feet, door);
    say("the finish point is %.0f m away: walking %.1f m to the vehicle's door", flat_distance(feet, *level->finish),
        pilot_.remaining(feet));
    phase_ = Phase::Boarding;
    return true;
}

void Bot::board(float dt) {
    const std::optional<LevelView>& level = senses_.level();
    if (!level || vehicle_ >= level->vehicles.size()) {
        phase_ = Phase::Choosing;
        return;
    }
    const VehicleView& v = level->vehicles[vehicle_];
    const Vec3 feet = senses_.feet();
    if (flat_distance(feet, v.door) < v.reach - 0.5f) {
        hands_.move(0.0f, 0.0f);
        hands_.hold("Sprint", false);
        hands_.tap("Use");
        say("getting in at %.1f m from the door", flat_distance(feet, v.door));
        phase_ = Phase::Driving;
        phase_since_ = last_time_;
        return;
    }
    Steering s = pilot_.steer(feet, senses_.view_yaw(), dt);
    if (s.arrived || pilot_.stuck_count() > 6) { // the door is out of reach on foot: play on foot
        say("cannot reach the vehicle's door; on foot");
        phase_ = Phase::Choosing;
        return;
    }
    walk(s, dt);
}

// At the wheel: along the mesh's path to the finish point, slower in the turns, backing up
// when stuck; at the finish point it stops and gets out.
void Bot::drive(double now, float dt) {
    const std::optional<LevelView>& level = senses_.level();
    if (!level || vehicle_ >= level->vehicles.size()) {
        phase_ = Phase::Choosing;
        return;
    }
    const VehicleView& v = level->vehicles[vehicle_];
    if (!v.driving) {
        if (now - phase_since_ > 1.0) { // out again (or never got in): on foot
            hands_.move(0.0f, 0.0f);
            phase_ = Phase::Choosing;
        }
        return;
    }
    if (!route_planned_) {
        if (level->finish) {
            const bool over_mesh = pilot_.go_to(v.position, *level->finish);
            // Clear of walls by half the bus's width and a metre, seen at its bumpers' height.
            pilot_.widen(2.3f, 2.0f, 0.8f, kVehicleObstacles);
            pilot_.arrive_radius = 4.0f;
            say("driving %.0f m to the finish point%s", pilot_.remaining(v.position), over_mesh ? " over the navigation mesh" : "");
        }
        route_planned_ = true;
        return;
    }
    const Vec3 goal = level->finish.value_or(pilot_.destination());
    const float left = flat_distance(v.position, goal);
    // Out to fight when an enemy is near, when it keeps getting stuck, or at the finish point.
    const bool enemy_near = !senses_.enemies().empty() &&
                            flat_distance(senses_.enemies().front().feet, v.position) < settings_.soldier_engage_distance + 8.0f;
    const bool done = !level->finish || left < 12.0f || enemy_near || stuck_at_wheel_ >= 5;
    if (done || now - phase_since_ > 150.0) {
        // Stop, then get out.
        hands_.move(0.0f, 0.0f);
        hands_.hold("Jump", true);
        if (v.speed_kmh < std::min(6.0f, v.max_leave_speed_kmh)) {
            hands_.hold("Jump", false);
            hands_.tap("Use");
            say("stopped %.0f m from the finish point%s; getting out", left,
                enemy_near ? " with an enemy near" : (stuck_at_wheel_ >= 5 ? ", stuck" : ""));
            pilot_.arrive_radius = 0.8f;
            phase_since_ = now;
            phase_ = Phase::Choosing;
        }
        return;
    }
    const Steering s = pilot_.steer(v.position, v.yaw, dt);
    const float off = wrap_degrees(s.yaw - v.yaw);
    const float steer = engine::clamp(off / 25.0f, -1.0f, 1.0f);
    const float want = std::fabs(off) > 35.0f ? 14.0f : (left < 40.0f ? 18.0f : settings_.drive_speed);
    if (now < reverse_until_) {
        hands_.move(-steer, -1.0f);
        return;
    }
    // No way made for a while with the throttle open: back up, steering the other way.
    if (v.speed_kmh < 2.0f) {
        if (slow_since_ < 0.0) slow_since_ = now;
        else if (now - slow_since_ > 2.5) {
            say("stuck at the wheel at (%.0f, %.0f), %.0f m from the finish point; backing up", v.position.x,
                v.position.z, left);
            ++stuck_at_wheel_;
            reverse_until_ = now + 1.5;
            slow_since_ = -1.0;
        }
    } else {
        slow_since_ = -1.0;
    }
    hands_.hold("Jump", false);
    hands_.move(steer, v.speed_kmh < want ? 1.0f : (v.speed_kmh > want + 8.0f ? -0.5f : 0.0f));
}

void Bot::walk(const Steering& s, float dt) {
    look_along(s.yaw, 0.0f, dt);
    hands_.move(0.0f, s.arrived ? 0.0f : s.forward);
    hands_.hold("Sprint", s.sprint);
    if (s.jump) hands_.tap("Jump");
}

// The enemy it was after is gone from the living: count it, head shot or not.
void Bot::count_downed(double now) {
    if (!target_ || current_enemy()) return;
    ++kills_;
    const shooter::Weapon* w = senses_.weapon();
    const bool head = w && w->last_shot.hit_target && w->last_shot.head_hit && now - w->last_shot.time < 1.0;
    if (head) ++head_shots_;
    say("%s down%s (%d down, %d head shot%s)", target_name_.c_str(), head ? " by a head shot" : "", kills_, head_shots_,
        head_shots_ == 1 ? "" : "s");
    target_ = nullptr;
    hands_.hold("Fire1", false);
    hands_.hold("Fire2", false);
    if (phase_ == Phase::Engaging || phase_ == Phase::Approaching) phase_ = Phase::Choosing;
}

void Bot::choose() {
    hands_.move(0.0f, 0.0f);
    hands_.hold("Sprint", false);
    if (senses_.enemies().empty()) {
        phase_ = Phase::Finishing;
        if (auto finish = senses_.finish_point()) {
            pilot_.go_to(senses_.feet(), *finish);
            say("every enemy down; heading for the finish point, %.1f m", flat_distance(senses_.feet(), *finish));
        }
        return;
    }
    // Between fights, a magazine under a third full is topped up first.
    const bool enemy_close = flat_distance(senses_.enemies().front().feet, senses_.feet()) < 30.0f;
    if (const shooter::Weapon* w = senses_.weapon(); w && w->can_reload() && w->ammo * 3 < w->magazine_size && !enemy_close) {
        say("reloading between fights (%d left, %d in reserve)", w->ammo, w->reserve);
        hands_.tap("Reload");
        phase_ = Phase::Reloading;
        return;
    }
    const Enemy* pick = &senses_.enemies().front();
    if (pick->object == passed_over_ && last_time_ < passed_over_until_ && senses_.enemies().size() > 1)
        pick = &senses_.enemies()[1];
    if (const Enemy* threat = nearest_threat()) pick = threat;
    const Enemy& e = *pick;
    aim_for(e);
    const Vec3 feet = senses_.feet();
    const float distance = flat_distance(feet, e.feet);
    say("going for %s, %.1f m away, aiming at the %s", target_name_.c_str(), distance, aim_head_ ? "head" : "body");
    if (distance <= engage_distance_ + 1.0f && open_part(e).has_value()) {
        phase_ = Phase::Engaging;
        return;
    }
    // Nearer than its stand already: a step round him at this distance, not a walk away
    // under his fire.
    if (e.side != 0 && distance < engage_distance_) engage_distance_ = std::max(6.0f, distance);
    const Vec3 stand = find_stand(e, feet);
    const bool over_mesh = pilot_.go_to(feet, stand);
    ++approaches_;
    say("walking %.1f m to a stand %.0f m from %s%s", pilot_.remaining(feet), engage_distance_, target_name_.c_str(),
        over_mesh ? " over the navigation mesh" : "");
    phase_ = Phase::Approaching;
}

void Bot::aim_for(const Enemy& e) {
    target_ = e.object;
    target_name_ = e.object->name();
    aim_head_ = e.has_head && random01() < settings_.head_shot_share;
    const float spread = 0.3f * (aim_head_ ? e.head_radius : e.body_radius);
    aim_jitter_ = {(random01() * 2.0f - 1.0f) * spread, (random01() * 2.0f - 1.0f) * spread, 0.0f};
    engage_distance_ = engage_distance();
    approaches_ = 0;
    blocked_since_ = -1.0;
}

// Which part of `e` it has a clear shot at (true: the head): the one it chose first.
std::optional<bool> Bot::open_part(const Enemy& e) const {
    const bool first = aim_head_ && target_ == e.object;
    if (senses_.clear_shot(first ? e.head : e.body, *e.object)) return first;
    if (e.has_head && senses_.clear_shot(first ? e.body : e.head, *e.object)) return !first;
    return std::nullopt;
}

// The nearest soldier close enough to shoot at it whom it can shoot from where it stands.
const Enemy* Bot::nearest_threat() const {
    const Vec3 feet = senses_.feet();
    for (const Enemy& e : senses_.enemies()) {
        if (e.side == 0 || flat_distance(e.feet, feet) > settings_.threat_distance) continue;
        if (open_part(e)) return &e;
    }
    return nullptr;
}

// A soldier within his shooting range with a line to it comes first, fought from where it
// stands: walking on to a stand for another under his fire is what gets it killed. The one
// it is after stays its target while he is as near and it has a shot at him.
bool Bot::turn_on_threat() {
    const Enemy* threat = nearest_threat();
    if (!threat || threat->object == target_) return false;
    const Vec3 feet = senses_.feet();
    const float threat_distance = flat_distance(threat->feet, feet);
    if (const Enemy* e = current_enemy(); e && flat_distance(e->feet, feet) <= threat_distance + 3.0f && open_part(*e))
        return false;
    aim_for(*threat);
    say("%s is %.1f m away with a line to it: going for him from here, aiming at the %s", target_name_.c_str(),
        threat_distance, aim_head_ ? "head" : "body");
    hands_.move(0.0f, 0.0f);
    hands_.hold("Sprint", false);
    phase_ = Phase::Engaging;
    return true;
}

void Bot::approach(float dt) {
    const Enemy* e = current_enemy();
    if (!e) {
        phase_ = Phase::Choosing;
        return;
    }
    const Vec3 feet = senses_.feet();
    const Steering s = pilot_.steer(feet, senses_.view_yaw(), dt);
    const bool close = flat_distance(feet, e->feet) <= engage_distance_ + 0.5f;
    if (s.arrived || (close && open_part(*e).has_value()) || pilot_.stuck_count() > 4) {
        hands_.move(0.0f, 0.0f);
        hands_.hold("Sprint", false);
        say("at %.1f m from %s", flat_distance(feet, e->feet), target_name_.c_str());
        phase_ = Phase::Engaging;
        blocked_since_ = -1.0;
        return;
    }
    hands_.hold("Fire2", false);
    look_along(s.yaw, 0.0f, dt);
    hands_.move(0.0f, s.forward);
    hands_.hold("Sprint", s.sprint);
    if (s.jump) hands_.tap("Jump");
}

void Bot::engage(double now, float dt) {
    const Enemy* e = current_enemy();
    const shooter::Weapon* w = senses_.weapon();
    if (!e || !w) {
        phase_ = Phase::Choosing;
        return;
    }
    // Too close to aim past its own body: back off while aiming (walk backwards).
    const bool too_close = !w->melee && flat_distance(senses_.feet(), e->feet) < 3.0f;
    hands_.move(0.0f, too_close ? -1.0f : 0.0f);
    hands_.hold("Fire2", !w->melee); // on the sights, as a player aims
    if (w->ammo <= 0 && !w->reloading) {
        hands_.hold("Fire1", false);
        if (w->reserve > 0) {
            say("reloading (%d in reserve)", w->reserve);
            hands_.tap("Reload");
            phase_ = Phase::Reloading;
        } else {
            say("out of ammunition for this gun; the next one");
            hands_.tap("Next Weapon");
        }
        return;
    }
    // The part it chose, or the other one when only that shows (a head over sandbags).
    const bool head = open_part(*e).value_or(aim_head_);
    const Vec3 point = (head ? e->head : e->body) + aim_jitter_;
    look_at(point, dt);
    float want_yaw = 0.0f, want_pitch = 0.0f;
    direction_angles(senses_.eye(), point, want_yaw, want_pitch);
    const float off = turn_towards(senses_.view_yaw(), senses_.view_pitch(), want_yaw, want_pitch, 1.0f, 1.0f).off_degrees;
    const float distance = engine::distance(senses_.eye(), point);
    const float radius = head ? e->head_radius : e->body_radius;
    const float tolerance = std::atan2(0.8f * radius, std::max(0.5f, distance)) * engine::kRad2Deg;
    const bool clear = senses_.clear_shot(point, *e->object);
    // Another enemy stands in the line: he is the one to shoot.
    if (!clear)
        if (const Enemy* between = senses_.enemy_in_the_way(point, *e->object)) {
            say("%s stands in the way: going for him", between->object->name().c_str());
            aim_for(*between);
            return;
        }
    // A friend near the line holds its fire (hurt badly, he would turn on it), and a side
    // step away from him opens the line again.
    const std::optional<Vec3> mate = clear ? senses_.friend_near_line(point, 0.8f) : std::nullopt;
    if (mate) {
        const float yaw = senses_.view_yaw() * engine::kDeg2Rad;
        const Vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
        hands_.move(engine::dot(*mate - senses_.feet(), right) > 0.0f ? -1.0f : 1.0f, 0.0f);
    }
    const bool on_target = off < tolerance && clear && !mate;
    if (w->automatic) hands_.hold("Fire1", on_target);
    else if (on_target) hands_.tap("Fire1");

    // Something stands between: after a while, come closer (and give up after a few tries).
    if (clear && !mate) {
        blocked_since_ = -1.0;
    } else if (blocked_since_ < 0.0) {
        blocked_since_ = now;
    } else if (now - blocked_since_ > (mate ? 3.0 : 1.5)) {
        hands_.hold("Fire1", false);
        engage_distance_ = std::max(3.0f, engage_distance_ * 0.6f);
        say("no clear shot at %s (%s in the way); closing in", target_name_.c_str(),
            mate ? "a friend" : senses_.in_the_way(point, *e->object).c_str());
        if (approaches_ >= 4) {
            if (!senses_.level()) {
                say("cannot reach %s; leaving it", target_name_.c_str());
                target_ = nullptr; // it stays among the living: the run cannot be won
                return end(Outcome::Lost, now, "an enemy out of reach");
            }
            // A level goes on: another enemy first, this one again later.
            say("cannot get a shot at %s; another enemy first", target_name_.c_str());
            passed_over_ = target_;
            passed_over_until_ = now + 20.0;
            target_ = nullptr;
            hands_.hold("Fire2", false);
            phase_ = Phase::Choosing;
            return;
        }
        pilot_.go_to(senses_.feet(), find_stand(*e, senses_.feet(), approaches_));
        ++approaches_;
        phase_ = Phase::Approaching;
    }
}

void Bot::reload() {
    const shooter::Weapon* w = senses_.weapon();
    if (!w || (!w->reloading && w->ammo > 0)) phase_ = target_ ? Phase::Engaging : Phase::Choosing;
}

void Bot::finish(float dt) {
    const auto finish = senses_.finish_point();
    if (!finish) {
        hands_.move(0.0f, 0.0f);
        return;
    }
    if (flat_distance(pilot_.destination(), *finish) > 1.0f) { // the level moved on to its next objective
        pilot_.go_to(senses_.feet(), *finish);
        say("heading for the finish point, %.1f m", pilot_.remaining(senses_.feet()));
    }
    walk(pilot_.steer(senses_.feet(), senses_.view_yaw(), dt), dt);
}

void Bot::look_at(Vec3 point, float dt) {
    float yaw = 0.0f, pitch = 0.0f;
    direction_angles(senses_.eye(), point, yaw, pitch);
    look_along(yaw, pitch, dt);
}

void Bot::look_along(float yaw, float pitch, float dt) {
    const LookCommand c = turn_towards(senses_.view_yaw(), senses_.view_pitch(), yaw, pitch,
                                       senses_.degrees_per_look_unit(), std::max(0.5f, settings_.turn_rate * dt));
    hands_.look(c.x, c.y);
}

void Bot::end(Outcome outcome, double now, const std::string& why) {
    outcome_ = outcome;
    phase_ = Phase::Over;
    hands_.release_all();
    const double played = started_ >= 0.0 ? now - started_ : 0.0;
    if (level_number_ > 0)
        say("%s level %d in %.1f s: %d kill%s, %d head shot%s, %d coins%s%s", outcome == Outcome::Won ? "won" : "lost",
            level_number_, played, kills_, kills_ == 1 ? "" : "s", head_shots_, head_shots_ == 1 ? "" : "s", coins_,
            why.empty() ? "" : ": ", why.c_str());
    else
        say("%s %s in %.1f s: %d down, %d head shot%s%s%s", outcome == Outcome::Won ? "won" : "lost", scene_.c_str(),
            played, kills_, head_shots_, head_shots_ == 1 ? "" : "s", why.empty() ? "" : ": ", why.c_str());
}

} // namespace bot
