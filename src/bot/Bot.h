#pragma once
// A bot that plays the game as a player would, through the real input layer: it reads
// the scene as BotSenses sees it, walks with BotPilot (the navigation mesh where the
// scene has one), turns the view with the look axes, fires, reloads, and logs each step as
// "bot: ..." lines and its result as "bot: won SCENE ..." or "bot: lost SCENE ...".
//
// What it plays for: every enemy down (a soldier near enough to shoot it with a line to it
// first, from where it stands; else the nearest), then the level's finish point when it
// has one. In a level of the game it plays until the level's result panel says won or
// lost, and logs "bot: won level N ..." or "bot: lost level N ..." with the time, the
// level's kills and head shots and the coins it earned. When hurt it takes a health
// pick-up if one lies near, else cover from the nearest enemy; short of rounds, the wave's
// box of them; where the level gives a vehicle and the finish point lies far, it gets in
// and drives there. The run repeats
// exactly for one seed on a fixed --dt: the seed picks which enemies it goes for the head
// of and where on them it aims.
//
//     bot::Bot player_bot({.seed = 7});
//     each frame: player_bot.before_frame(engine); engine.run_frame();
//     player_bot.outcome() != bot::Bot::Outcome::Playing: the run is over

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bot/BotHands.h"
#include "bot/BotPilot.h"
#include "bot/BotSenses.h"
#include "platform/engine/math.h"

namespace engine {
class Engine;
}

namespace bot {

struct BotSettings {
    std::uint64_t seed = 1;
    double time_limit = 240.0;      // seconds of game time before it gives up (lost)
    double level_time_limit = 900.0; // the same in a level of the game, whose clock may be off
    float engage_distance = 9.0f;   // m from a range target where it stops to shoot
    float soldier_engage_distance = 22.0f; // m from a soldier, who shoots back
    float head_shot_share = 0.4f;   // of the enemies it aims at the head of
    float turn_rate = 300.0f;       // degrees a second the view turns at most
    double settle_seconds = 0.5;    // after the scene starts, before it plays
    float heal_below = 0.5f;        // of full health: fetch a health pick-up near enough
    float heal_reach = 60.0f;       // m: how far it walks for one
    float cover_below = 0.6f;       // of full health: under fire without a pick-up, take cover
    float drive_beyond = 60.0f;     // m to the finish point above which it takes the vehicle
    float drive_speed = 38.0f;      // km/h on the straight
    float threat_distance = 21.0f;  // m: a soldier this near with a line to it is fought first
};

class Bot {
public:
    enum class Outcome { Playing, Won, Lost };

    explicit Bot(BotSettings settings = {});

    // Looks, decides and holds the controls for the frame about to run.
    void before_frame(engine::Engine& engine);
    Outcome outcome() const { return outcome_; }
    int kills() const { return kills_; }
    int head_shots() const { return head_shots_; }
    int coins() const { return coins_; }

private:
    // Healing walks to a pick-up: health, or a box of rounds (`fetching_rounds_`).
    enum class Phase { Settling, Choosing, Approaching, Engaging, Reloading, Finishing, Healing, Covering,
                       Boarding, Driving, Over };

    bool level_decided(double now);
    bool want_health(double now);
    bool want_rounds(double now);
    const engine::Vec3* pickup_to_fetch(const std::vector<engine::Vec3>& pickups) const;
    bool want_vehicle();
    void choose();
    void heal(double now, float dt);
    void cover(double now, float dt);
    void board(float dt);
    void drive(double now, float dt);
    void approach(float dt);
    void engage(double now, float dt);
    void reload();
    void finish(float dt);
    void end(Outcome outcome, double now, const std::string& why);
    void look_at(engine::Vec3 point, float dt);
    void look_along(float yaw, float pitch, float dt);
    void walk(const Steering& s, float dt);
    float engage_distance() const;
    engine::Vec3 find_stand(const Enemy& e, engine::Vec3 feet, int turn = 0) const;
    const Enemy* current_enemy() const;
    void aim_for(const Enemy& e);
    std::optional<bool> open_part(const Enemy& e) const;
    const Enemy* nearest_threat() const;
    bool turn_on_threat();
    void count_downed(double now);
    float random01();

    BotSettings settings_;
    std::mt19937_64 random_;
    BotHands hands_;
    BotSenses senses_;
    BotPilot pilot_;
    Phase phase_ = Phase::Settling;
    Outcome outcome_ = Outcome::Playing;
    std::string scene_;
    double started_ = -1.0;
    double last_time_ = 0.0;

    // The enemy it is after: its object, whether it aims at the head, where on it.
    engine::SceneObject* target_ = nullptr;
    std::string target_name_;
    bool aim_head_ = false;
    engine::Vec3 aim_jitter_{};
    float engage_distance_ = 9.0f;
    double blocked_since_ = -1.0;
    engine::SceneObject* passed_over_ = nullptr; // no shot at it lately: others first
    double passed_over_until_ = 0.0;
    int approaches_ = 0;
    int kills_ = 0;
    int head_shots_ = 0;
    int coins_ = 0;

    // The level it plays, when the game runs one.
    int level_number_ = 0;
    int coins_at_start_ = 0;
    bool killed_ = false;
    double phase_since_ = 0.0;     // when the healing, cover or driving phase began
    bool fetching_rounds_ = false; // the pick-up it walks to is a box of rounds, not health
    engine::Vec3 fetching_{};      // where that pick-up lies
    std::vector<engine::Vec3> missed_pickups_; // walked to and not taken: out of its reach
    double last_cover_ = -100.0;
    double last_back_ = -100.0;    // when it last pressed the back key on the briefing
    float last_health_ = 0.0f;
    double hurt_at_ = -100.0;      // when it last lost health
    bool drove_ = false;
    bool route_planned_ = false;
    int stuck_at_wheel_ = 0;           // it has taken the level's vehicle once
    std::size_t vehicle_ = 0;      // which of the level's vehicles
    double slow_since_ = -1.0;     // driving: when it stopped making way
    double reverse_until_ = -1.0;
};

} // namespace bot
