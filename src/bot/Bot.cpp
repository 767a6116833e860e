#include "bot/Bot.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "bot/BotAim.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/nav/nav_queries.h"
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

float flat_distance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0.0f, a.z - b.z}.length(); }

} // namespace

Bot::Bot(BotSettings settings) : settings_(settings), random_(settings.seed) {
    engage_distance_ = settings_.engage_distance;
}

float Bot::random01() { return static_cast<float>(random_() >> 40) / static_cast<float>(1ull << 24); }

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
    if (!senses_.update(engine)) return; // nothing to play yet
    if (started_ < 0.0) {
        started_ = now;
        scene_ = engine.active_scene().name();
        say("playing %s with seed %llu", scene_.c_str(), static_cast<unsigned long long>(settings_.seed));
    }
    if (senses_.controller()->dead()) return end(Outcome::Lost, now, "killed");
    if (now - started_ > settings_.time_limit) return end(Outcome::Lost, now, "out of time");
    count_downed(now);

    switch (phase_) {
    case Phase::Settling:
        if (now - started_ >= settings_.settle_seconds) phase_ = Phase::Choosing;
        break;
    case Phase::Choosing: choose(); break;
    case Phase::Approaching: approach(dt); break;
    case Phase::Engaging: engage(now, dt); break;
    case Phase::Reloading: reload(); break;
    case Phase::Finishing: finish(dt); break;
    case Phase::Over: break;
    }
    if (outcome_ == Outcome::Playing && phase_ == Phase::Finishing && senses_.enemies().empty() &&
        !senses_.finish_point())
        end(Outcome::Won, now, "");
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
    if (const shooter::Weapon* w = senses_.weapon(); w && w->can_reload() && w->ammo * 3 < w->magazine_size) {
        say("reloading between fights (%d left, %d in reserve)", w->ammo, w->reserve);
        hands_.tap("Reload");
        phase_ = Phase::Reloading;
        return;
    }
    const Enemy& e = senses_.enemies().front();
    target_ = e.object;
    target_name_ = e.object->name();
    aim_head_ = e.has_head && random01() < settings_.head_shot_share;
    const float spread = 0.3f * (aim_head_ ? e.head_radius : e.body_radius);
    aim_jitter_ = {(random01() * 2.0f - 1.0f) * spread, (random01() * 2.0f - 1.0f) * spread, 0.0f};
    engage_distance_ = settings_.engage_distance;
    approaches_ = 0;
    blocked_since_ = -1.0;
    const Vec3 feet = senses_.feet();
    const float distance = flat_distance(feet, e.feet);
    say("going for %s, %.1f m away, aiming at the %s", target_name_.c_str(), distance, aim_head_ ? "head" : "body");
    if (distance <= engage_distance_ + 1.0f && senses_.clear_shot(aim_head_ ? e.head : e.body, *e.object)) {
        phase_ = Phase::Engaging;
        return;
    }
    // A stand in front of it, on the side it comes from, on the walkable ground.
    Vec3 away = Vec3{feet.x - e.feet.x, 0.0f, feet.z - e.feet.z};
    away = away.sqr_length() > 1e-6f ? away.normalized() : Vec3{0, 0, -1};
    Vec3 stand = e.feet + away * engage_distance_;
    nav::NavHit on_mesh;
    if (nav::sample_position(stand, 3.0f, on_mesh)) stand = on_mesh.position;
    const bool over_mesh = pilot_.go_to(feet, stand);
    ++approaches_;
    say("walking %.1f m to a stand %.0f m from %s%s", pilot_.remaining(feet), engage_distance_, target_name_.c_str(),
        over_mesh ? " over the navigation mesh" : "");
    phase_ = Phase::Approaching;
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
    if (s.arrived || (close && senses_.clear_shot(aim_head_ ? e->head : e->body, *e->object)) || pilot_.stuck_count() > 4) {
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
    hands_.move(0.0f, 0.0f);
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
    const Vec3 point = (aim_head_ ? e->head : e->body) + aim_jitter_;
    look_at(point, dt);
    float want_yaw = 0.0f, want_pitch = 0.0f;
    direction_angles(senses_.eye(), point, want_yaw, want_pitch);
    const float off = turn_towards(senses_.view_yaw(), senses_.view_pitch(), want_yaw, want_pitch, 1.0f, 1.0f).off_degrees;
    const float distance = engine::distance(senses_.eye(), point);
    const float radius = aim_head_ ? e->head_radius : e->body_radius;
    const float tolerance = std::atan2(0.8f * radius, std::max(0.5f, distance)) * engine::kRad2Deg;
    const bool clear = senses_.clear_shot(point, *e->object);
    const bool on_target = off < tolerance && clear;
    if (w->automatic) hands_.hold("Fire1", on_target);
    else if (on_target) hands_.tap("Fire1");

    // Something stands between: after a while, come closer (and give up after a few tries).
    if (clear) {
        blocked_since_ = -1.0;
    } else if (blocked_since_ < 0.0) {
        blocked_since_ = now;
    } else if (now - blocked_since_ > 1.5) {
        hands_.hold("Fire1", false);
        engage_distance_ = std::max(3.0f, engage_distance_ * 0.6f);
        say("no clear shot at %s; closing in", target_name_.c_str());
        if (approaches_ >= 4) {
            say("cannot reach %s; leaving it", target_name_.c_str());
            target_ = nullptr; // it stays among the living: the run cannot be won
            return end(Outcome::Lost, now, "an enemy out of reach");
        }
        Vec3 feet = senses_.feet();
        Vec3 away = Vec3{feet.x - e->feet.x, 0.0f, feet.z - e->feet.z};
        away = away.sqr_length() > 1e-6f ? away.normalized() : Vec3{0, 0, -1};
        pilot_.go_to(feet, e->feet + away * engage_distance_);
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
    if (!finish) return;
    const Steering s = pilot_.steer(senses_.feet(), senses_.view_yaw(), dt);
    look_along(s.yaw, 0.0f, dt);
    hands_.move(0.0f, s.arrived ? 0.0f : s.forward);
    hands_.hold("Sprint", s.sprint);
    if (s.jump) hands_.tap("Jump");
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
    say("%s %s in %.1f s: %d down, %d head shot%s%s%s", outcome == Outcome::Won ? "won" : "lost", scene_.c_str(),
        played, kills_, head_shots_, head_shots_ == 1 ? "" : "s", why.empty() ? "" : ": ", why.c_str());
}

} // namespace bot
