/*
 * Runs a state machine over a shared, read-only controller. set_controller() checks the controller
 * and turns its names into indices, so that updates work on plain numbers: values_ runs parallel
 * to the controller's parameters and links_ to its transitions. update() moves the clocks, then
 * either carries on a running blend or looks for one transition to start; game code steers it by
 * writing parameters in between. The controller is handed in, or loaded from controller_asset on
 * creation or at a later parameter call or update. Enabled animators are also kept in one
 * process-wide list of raw pointers.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace anim {

namespace {
const char* type_name(ParameterType type) {
    switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
    }
    return "?";
}

std::vector<Animator*>& enabled_list() {
    static std::vector<Animator*> list;
    return list;
}

void forget(Animator* animator) {
    auto& list = enabled_list();
    list.erase(std::remove(list.begin(), list.end(), animator), list.end());
}

} // namespace

const std::vector<Animator*>& Animator::enabled_animators() { return enabled_list(); }

// The list does not own its entries, so an animator destroyed while still enabled has to take
// itself out.
Animator::~Animator() { forget(this); }

void Animator::on_enabled() {
    // Removing first keeps the entry unique if enabling is reported twice in a row.
    forget(this);
    enabled_list().push_back(this);
}

void Animator::on_disabled() { forget(this); }

void Animator::on_created() { load_controller_asset(); }

// Const because the parameter getters reach it through parameter_for(). A controller that is
// already set wins over the asset.
void Animator::load_controller_asset() const {
    if (controller_ || controller_asset.empty() || asset_tried_) return;
    // Marked before the attempt: animator_controller_asset() does not remember failures, so a bad
    // file would otherwise be read and logged again on each update.
    asset_tried_ = true;
    if (auto c = animator_controller_asset(controller_asset.path))
        const_cast<Animator*>(this)->set_controller(std::move(c));
}

// A controller that fails check() is logged and treated as null. Passing the check is what lets
// the rest of the class index states and parameters without testing for -1, and divide by a
// state's length.
void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        std::string problem = controller->check();
        if (!problem.empty()) {
            engine::log_error("Animator on \"" + object().name() + "\": " + problem);
            controller = nullptr;
        }
    }
    controller_ = std::move(controller);
    values_.clear();
    links_.clear();
    current_ = {};
    next_ = {};
    in_transition_ = false;
    warned_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        float v = p.default_value;
        if (p.type == ParameterType::Int) v = std::round(v);
        // Flags are stored as exactly 0 or 1, so a bool with default 0.5 starts as 1 and an
        // "equals 1" condition works on it. A trigger with a non-zero default starts out set.
        if (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) v = v != 0.0f ? 1.0f : 0.0f;
        values_.push_back({v});
    }
    for (const AnimatorTransition& t : controller_->transitions) {
        // The link points into the controller's own transition list, which stays alive through
        // controller_. Here -1 can only mean an empty "from", since check() has refused unknown
        // names.
        Linked link{&t, t.from.empty() ? -1 : controller_->find_state(t.from),
                    controller_->find_state(t.to), {}};
        for (const AnimatorCondition& c : t.conditions)
            link.parameters.push_back(controller_->find_parameter(c.parameter));
        links_.push_back(std::move(link));
    }
    current_.state = controller_->default_state_index();
}

// Returns an index valid for both the controller's parameters and values_, or -1 when the name is
// unknown or has another type.
int Animator::parameter_for(std::string_view name, ParameterType type) const {
    load_controller_asset(); // a component created before this one may set parameters first
    int index = controller_ ? controller_->find_parameter(name) : -1;
    if (index >= 0 && controller_->parameters[index].type == type) return index;
    std::string key(name);
    // Keyed by name alone, so a missing parameter polled every frame logs one line.
    // set_controller() empties the set, and the warning can then appear again.
    if (warned_.insert(key).second) {
        std::string where = "Animator on \"" + object().name() + "\": ";
        if (index < 0)
            engine::log_warning(where + "no parameter \"" + key + "\"");
        else
            engine::log_warning(where + "parameter \"" + key + "\" is a " +
                                type_name(controller_->parameters[index].type) + ", not a " +
                                type_name(type));
    }
    return -1;
}

void Animator::set_float(std::string_view name, float value) {
    int i = parameter_for(name, ParameterType::Float);
    if (i >= 0) values_[i].number = value;
}
float Animator::get_float(std::string_view name) const {
    int i = parameter_for(name, ParameterType::Float);
    return i >= 0 ? values_[i].number : 0.0f;
}
void Animator::set_integer(std::string_view name, int value) {
    int i = parameter_for(name, ParameterType::Int);
    if (i >= 0) values_[i].number = static_cast<float>(value);
}
int Animator::get_integer(std::string_view name) const {
    int i = parameter_for(name, ParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i].number) : 0;
}
void Animator::set_bool(std::string_view name, bool value) {
    int i = parameter_for(name, ParameterType::Bool);
    if (i >= 0) values_[i].number = value ? 1.0f : 0.0f;
}
bool Animator::get_bool(std::string_view name) const {
    int i = parameter_for(name, ParameterType::Bool);
    return i >= 0 && values_[i].number != 0.0f;
}
void Animator::set_trigger(std::string_view name) {
    int i = parameter_for(name, ParameterType::Trigger);
    if (i >= 0) values_[i].number = 1.0f;
}
void Animator::reset_trigger(std::string_view name) {
    int i = parameter_for(name, ParameterType::Trigger);
    if (i >= 0) values_[i].number = 0.0f;
}
bool Animator::get_trigger(std::string_view name) const {
    int i = parameter_for(name, ParameterType::Trigger);
    return i >= 0 && values_[i].number != 0.0f;
}

// Needs a controller and a valid state index. With a length of 1.5 seconds, a time of 2.25 gives
// 1.5.
float Animator::normalized(const Playing& playing) const {
    const AnimatorState& s = controller_->states[playing.state];
    return playing.time / s.length;
}

AnimatorStateInfo Animator::info_of(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!controller_ || playing.state < 0) return info;
    const AnimatorState& s = controller_->states[playing.state];
    info.name = s.name;
    info.name_hash = state_name_hash(s.name);
    info.motion = s.motion.empty() ? s.name : s.motion;
    info.normalized_time = normalized(playing);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::get_current_state_info(int layer) const {
    return layer == 0 ? info_of(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::get_next_state_info(int layer) const {
    return layer == 0 && in_transition_ ? info_of(next_) : AnimatorStateInfo{};
}

bool Animator::is_in_transition(int layer) const { return layer == 0 && in_transition_; }

float Animator::transition_weight() const {
    if (!in_transition_) return 0.0f;
    // For example, 0.05 seconds into a 0.2 second blend gives 0.25. The other branch guards the
    // division; take() starts a blend only for a positive duration.
    return transition_duration_ > 0.0f ? engine::clamp01(transition_elapsed_ / transition_duration_) : 1.0f;
}

bool Animator::play(std::string_view state, float normalized_time) {
    int index = controller_ ? controller_->find_state(state) : -1;
    if (index < 0) {
        engine::log_warning("Animator on \"" + object().name() + "\": no state \"" +
                            std::string(state) + "\"");
        return false;
    }
    current_.state = index;
    // Time is kept in seconds: 0.5 in a 2 second state becomes 1.0.
    current_.time = normalized_time * controller_->states[index].length;
    // Drops a running blend. next_ keeps its old content, which is not read while this flag is
    // false. Parameters and set triggers are left as they are.
    in_transition_ = false;
    return true;
}

void Animator::advance(Playing& playing, float dt) const {
    // The two rates multiply: dt 0.02 at animator speed 2 and state speed 1.5 adds 0.06 seconds.
    // Time is not wrapped, which is how looping states count their passes.
    playing.time += dt * speed * controller_->states[playing.state].speed;
}

// Every condition must hold, so an empty list counts as met and leaves the decision to the exit
// time. link.parameters[i] belongs to conditions[i].
bool Animator::conditions_met(const Linked& link) const {
    const std::vector<AnimatorCondition>& conditions = link.transition->conditions;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const AnimatorCondition& c = conditions[i];
        float v = values_[link.parameters[i]].number;
        bool met = false;
        switch (c.mode) {
        case ConditionMode::Greater: met = v > c.threshold; break;
        case ConditionMode::Less: met = v < c.threshold; break;
        case ConditionMode::Equals: met = v == c.threshold; break;
        case ConditionMode::NotEqual: met = v != c.threshold; break;
        case ConditionMode::If:
        // Both modes test the same thing; whether the value is cleared afterwards depends on the
        // parameter's type, in take().
        case ConditionMode::Trigger: met = v != 0.0f; break;
        case ConditionMode::IfNot: met = v == 0.0f; break;
        }
        if (!met) return false;
    }
    return true;
}

bool Animator::exit_time_reached(const AnimatorTransition& transition) const {
    if (!transition.has_exit_time) return true;
    float t = normalized(current_);
    const AnimatorState& s = controller_->states[current_.state];
    // Below 1 in a looping state the exit point comes round on every pass.
    if (s.loop && transition.exit_time < 1.0f) t -= std::floor(t);
    // With exit time 0.9 in a looping state, 2.95 passes wrap to 0.95 and qualify, while 2.3 wraps
    // to 0.3 and waits. An exit time of 1 or more is compared with the unwrapped count.
    return t >= transition.exit_time;
}

void Animator::take(const Linked& link) {
    // Consumes just the triggers this transition's conditions name; others stay set for a later
    // one.
    for (int p : link.parameters)
        if (controller_->parameters[p].type == ParameterType::Trigger) values_[p].number = 0.0f;
    const AnimatorTransition& transition = *link.transition;
    next_ = {link.to, 0.0f};
    if (transition.duration <= 0.0f) {
        // Without a duration the switch is immediate, and the new state starts at time 0.
        current_ = next_;
        in_transition_ = false;
        return;
    }
    in_transition_ = true;
    transition_elapsed_ = 0.0f;
    transition_duration_ = transition.duration;
}

// Takes at most one transition per call, the first that qualifies, so list order is priority.
void Animator::try_transitions() {
    // Any-state transitions first, then the current state's own, each in list order.
    for (int pass = 0; pass < 2; ++pass)
        for (const Linked& link : links_) {
            bool any = link.from < 0;
            if (any != (pass == 0)) continue;
            // Without this, an any-state transition whose bool stays true would restart its own
            // target on every update.
            if (any && link.to == current_.state && !link.transition->can_transition_to_self) continue;
            if (!any && link.from != current_.state) continue;
            if (!conditions_met(link) || !exit_time_reached(*link.transition)) continue;
            take(link);
            return;
        }
}

void Animator::update(float dt) {
    load_controller_asset();
    if (!controller_ || current_.state < 0) return;
    // Time moves before transitions are judged, so an exit time reached in this step counts at
    // once.
    advance(current_, dt);
    if (in_transition_) {
        advance(next_, dt);
        // The blend clock follows the animator's speed but not the states' own speeds.
        transition_elapsed_ += dt * speed;
        if (transition_elapsed_ >= transition_duration_) {
            // The incoming state keeps the time it gathered while blending, so its motion carries
            // on without a jump. Triggers set during the blend are still waiting at the next
            // update.
            current_ = next_;
            in_transition_ = false;
        }
        return; // a blend runs to its end before the next transition is looked at
    }
    try_transitions();
}

void Animator::set_ik_position(IkGoal goal, engine::Vec3 world_position) {
    ik_[static_cast<int>(goal)].position = world_position;
}
void Animator::set_ik_rotation(IkGoal goal, const engine::Quat& world_rotation) {
    ik_[static_cast<int>(goal)].rotation = world_rotation;
}
void Animator::set_ik_position_weight(IkGoal goal, float weight) {
    ik_[static_cast<int>(goal)].position_weight = engine::clamp01(weight);
}
void Animator::set_ik_rotation_weight(IkGoal goal, float weight) {
    ik_[static_cast<int>(goal)].rotation_weight = engine::clamp01(weight);
}
void Animator::set_ik_hint_position(IkHint hint, engine::Vec3 world_position) {
    // Hints share the goals' array, so a hint and the goal it belongs to must have the same enum
    // value.
    IkGoalState& g = ik_[static_cast<int>(hint)];
    g.hint = world_position;
    g.has_hint = true;
}
// Resets weights and has_hint along with the targets.
void Animator::clear_ik_goals() { ik_ = {}; }

IRONCONVOY_COMPONENT(Animator) {
    type.field("controller", &Animator::controller_asset)
        .field("ik_pass", &Animator::ik_pass)
        .field("speed", &Animator::speed);
}

} // namespace anim
