#pragma once
// The data of an animator's state machine: parameters, states and the transitions between
// them. Built in code or read from assets/animators/NAME.json:
//
//   { "parameters": [ {"name": "AnimState", "type": "int", "default": 0},
//                     {"name": "Attack", "type": "trigger"} ],
//     "default_state": "idle",
//     "states": [ {"name": "idle", "motion": "idle", "speed": 1, "loop": true, "length": 1.5} ],
//     "transitions": [
//       {"from": "idle", "to": "walk", "duration": 0.2,
//        "conditions": [ {"parameter": "AnimState", "mode": "equals", "threshold": 1} ]},
//       {"to": "shoot", "conditions": [ {"parameter": "Attack", "mode": "trigger"} ]} ] }
//
// Parameter types: "float", "int", "bool", "trigger". Condition modes: "greater", "less",
// "equals", "not_equal", "if" (true), "if_not" (false), "trigger" (set; consumed when the
// transition is taken). A transition without "from" leaves any state. "has_exit_time" with
// "exit_time" (normalized, default 1) waits for that point of the state; "duration" is the
// blend in seconds. The default state is the first one when none is named.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace anim {

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float default_value = 0.0f; // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f; // greater, less, equals, not_equal
};

struct AnimatorState {
    std::string name;
    std::string motion;  // what the procedural motion plays; the state's name when empty
    float speed = 1.0f;  // playback rate
    bool loop = true;
    float length = 1.0f; // seconds of one pass at speed 1
};

struct AnimatorTransition {
    std::string from; // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 1.0f; // normalized time of the source state
    float duration = 0.0f;  // blend, in seconds
    bool can_transition_to_self = false; // any-state transitions only
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string default_state;

    // Builders for controllers made in code.
    AnimatorController& add_parameter(std::string name, ParameterType type, float default_value = 0.0f);
    AnimatorController& add_state(std::string name, float length = 1.0f, bool loop = true,
                                  std::string motion = {}, float speed = 1.0f);
    AnimatorController& add_transition(AnimatorTransition transition);

    int find_state(std::string_view name) const;     // -1 when absent
    int find_parameter(std::string_view name) const; // -1 when absent
    int default_state_index() const;                 // -1 without states
    // Empty when every name used by transitions and conditions exists; else why not.
    std::string check() const;
};

struct ControllerLoad {
    std::shared_ptr<const AnimatorController> controller; // null on failure
    std::string error;
    bool ok() const { return controller != nullptr; }
};

ControllerLoad parse_animator_controller(const nlohmann::json& document);
ControllerLoad load_animator_controller(const std::filesystem::path& path);
// By path relative to the asset root, read once and shared. Null (and a log line) when it
// cannot be loaded.
std::shared_ptr<const AnimatorController> animator_controller_asset(const std::string& relative);

// Stable 32-bit hash of a state name (what a state info's name_hash holds).
int state_name_hash(std::string_view name);

} // namespace anim
