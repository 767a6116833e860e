#pragma once
// Plays an animator controller: parameters set by game code, the current state with its
// normalized time, blends between states, and the inverse-kinematics goals set during the
// IK pass. The animation system advances it in the animate phase.
//
// Scene-file fields: "controller" ({"asset": "animators/soldier.json"}), "ik_pass" (the IK
// pass runs for this animator), "speed" (playback rate of every state).
// One layer (0) for now: other layers read as empty.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/ik_goals.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"

namespace anim {

struct AnimatorStateInfo {
    std::string name;  // empty without a controller
    int name_hash = 0; // state_name_hash(name)
    std::string motion;
    // Passes through the state: 1.5 is halfway through the second loop. Keeps growing past
    // 1 in a state that does not loop.
    float normalized_time = 0.0f;
    float length = 0.0f; // seconds
    float speed = 1.0f;
    bool loop = false;
    bool is_name(std::string_view n) const { return name == n; }
};

class Animator : public engine::Component {
public:
    engine::AssetPath controller_asset;
    bool ik_pass = false;
    float speed = 1.0f;

    ~Animator() override;
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    // Enabled animators on active objects, of every engine alive (the animation system
    // walks these rather than searching the scenes each frame).
    static const std::vector<Animator*>& enabled_animators();

    // Starts over in the default state, with the controller's parameter defaults.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // ---- parameters (an unknown name or a wrong type is logged once and ignored) ----
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool get_trigger(std::string_view name) const;

    // ---- states ----
    AnimatorStateInfo get_current_state_info(int layer) const;
    // The state being blended in; empty when not in a transition.
    AnimatorStateInfo get_next_state_info(int layer) const;
    bool is_in_transition(int layer) const;
    // Weight of the next state in the blend, 0..1 (0 when not in a transition).
    float transition_weight() const;
    // Jumps to a state (no blend). False (and a log line) when there is no such state.
    bool play(std::string_view state, float normalized_time = 0.0f);
    // Advances the state machine by dt seconds (the animation system calls it).
    void update(float dt);

    // ---- inverse kinematics, for on_ik ----
    void set_ik_position(IkGoal goal, engine::Vec3 world_position);
    void set_ik_rotation(IkGoal goal, const engine::Quat& world_rotation);
    void set_ik_position_weight(IkGoal goal, float weight);
    void set_ik_rotation_weight(IkGoal goal, float weight);
    void set_ik_hint_position(IkHint hint, engine::Vec3 world_position);
    const IkGoalState& ik_goal(IkGoal goal) const { return ik_[static_cast<int>(goal)]; }
    // Drops every goal and hint (start of each IK pass).
    void clear_ik_goals();

private:
    struct Value {
        float number = 0.0f; // floats and integers; bools and triggers as 0 / 1
    };
    // A transition with its names looked up once.
    struct Linked {
        const AnimatorTransition* transition;
        int from; // -1: any state
        int to;
        std::vector<int> parameters; // per condition
    };
    struct Playing {
        int state = -1;
        float time = 0.0f; // seconds into the state, at its speed
    };

    // The "controller" asset, loaded on first need (once, even when it fails).
    void load_controller_asset() const;
    int parameter_for(std::string_view name, ParameterType type) const;
    AnimatorStateInfo info_of(const Playing& playing) const;
    float normalized(const Playing& playing) const;
    void advance(Playing& playing, float dt) const;
    bool conditions_met(const Linked& link) const;
    bool exit_time_reached(const AnimatorTransition& transition) const;
    void take(const Linked& link);
    void try_transitions();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Linked> links_;
    std::vector<Value> values_;
    Playing current_;
    Playing next_;
    bool in_transition_ = false;
    float transition_elapsed_ = 0.0f;
    float transition_duration_ = 0.0f;
    IkGoals ik_{};
    mutable std::unordered_set<std::string> warned_;
    mutable bool asset_tried_ = false;
};

} // namespace anim
