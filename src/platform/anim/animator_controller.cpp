/*
 * Builds, validates and caches the data an animator runs on. Parsing goes from the document
 * through one reader per kind of entry; readers check the shape of their own entry, while check()
 * judges references between entries once the lists are complete. Errors travel back as text in
 * ControllerLoad, and animator_controller_asset() is where they are logged. Controllers loaded as
 * assets are shared between animators, so they are handed out as const.
 */
#include "platform/anim/animator_controller.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/engine/asset_path.h"
#include "platform/engine/json_file.h"
#include "platform/engine/log.h"

namespace anim {

// The builders return the controller so that calls can be chained. They accept names as given;
// mistakes surface when check() runs.
AnimatorController& AnimatorController::add_parameter(std::string name, ParameterType type,
                                                      float default_value) {
    parameters.push_back({std::move(name), type, default_value});
    return *this;
}

AnimatorController& AnimatorController::add_state(std::string name, float length, bool loop,
                                                  std::string motion, float speed) {
    // The struct's field order differs from this function's parameter order, so a field added to
    // AnimatorState has to be placed here with care.
    states.push_back({std::move(name), std::move(motion), speed, loop, length});
    return *this;
}

AnimatorController& AnimatorController::add_transition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// The first match wins, so a later state with a duplicate name cannot be reached by name.
int AnimatorController::find_state(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::find_parameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Also -1 when default_state names a state that is not in the list; check() turns that into an
// error.
int AnimatorController::default_state_index() const {
    if (states.empty()) return -1;
    if (default_state.empty()) return 0;
    return find_state(default_state);
}

// Reports the first problem found. set_controller() runs it as well, because controllers built in
// code do not pass through the parser.
std::string AnimatorController::check() const {
    if (states.empty()) return "no states";
    if (default_state_index() < 0) return "no default state \"" + default_state + "\"";
    for (const AnimatorState& s : states)
        if (s.length <= 0.0f) return "state \"" + s.name + "\" has no length";
    for (const AnimatorTransition& t : transitions) {
        // An empty "from" is legal and means any state; "to" has no such meaning and must name a
        // state.
        if (!t.from.empty() && find_state(t.from) < 0) return "no state \"" + t.from + "\"";
        if (find_state(t.to) < 0) return "no state \"" + t.to + "\"";
        for (const AnimatorCondition& c : t.conditions)
            if (find_parameter(c.parameter) < 0) return "no parameter \"" + c.parameter + "\"";
    }
    return {};
}

namespace {

// The spellings accepted in controller files. Matching is exact, including case.
const std::pair<const char*, ParameterType> kParameterTypes[] = {
    {"float", ParameterType::Float}, {"int", ParameterType::Int},
    {"bool", ParameterType::Bool}, {"trigger", ParameterType::Trigger}};

const std::pair<const char*, ConditionMode> kConditionModes[] = {
    {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
    {"equals", ConditionMode::Equals},   {"not_equal", ConditionMode::NotEqual},
    {"if", ConditionMode::If},           {"if_not", ConditionMode::IfNot},
    {"trigger", ConditionMode::Trigger}};

// Looks a JSON string up in a name table; `out` is left untouched when nothing matches. The
// table's size is deduced, so a new row needs no other change.
template <class E, std::size_t N>
bool enum_from(const nlohmann::json& value, const std::pair<const char*, E> (&table)[N], E& out) {
    // get_ref() throws on a value of another type, so this test has to come first.
    if (!value.is_string()) return false;
    for (const auto& [name, e] : table)
        if (value.get_ref<const std::string&>() == name) {
            out = e;
            return true;
        }
    return false;
}

// Reads the optional key into `out`; false when present with the wrong kind of value.
bool read_string(const nlohmann::json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
// A missing key leaves the default already in `out`. An explicit null counts as present and is
// refused.
bool read_number(const nlohmann::json& object, const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}
bool read_bool(const nlohmann::json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}
// Returns a reference into the document, or to a static empty list when the key is missing. The
// type of a value that is present is not tested, so callers check is_array() themselves.
const nlohmann::json& list_at(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = object.find(key);
    return it != object.end() ? *it : empty;
}

ControllerLoad failure(std::string why) { return {nullptr, std::move(why)}; }

// Name and type are required, the default is optional.
bool read_parameter(const nlohmann::json& in, AnimatorParameter& p) {
    if (!in.is_object() || !read_string(in, "name", p.name) || p.name.empty()) return false;
    auto type = in.find("type");
    if (type == in.end() || !enum_from(*type, kParameterTypes, p.type)) return false;
    auto value = in.find("default");
    if (value == in.end()) return true;
    // Either form is accepted for each parameter type: true becomes 1, and 2.6 for an int stays
    // 2.6 here until set_controller() rounds it to 3.
    if (value->is_boolean()) p.default_value = value->get<bool>() ? 1.0f : 0.0f;
    else if (value->is_number()) p.default_value = value->get<float>();
    else return false;
    return true;
}

// Just the name is required. A length of zero or less gets through here and is refused by check().
bool read_state(const nlohmann::json& in, AnimatorState& s) {
    return in.is_object() && read_string(in, "name", s.name) && !s.name.empty() &&
           read_string(in, "motion", s.motion) && read_number(in, "speed", s.speed) &&
           read_bool(in, "loop", s.loop) && read_number(in, "length", s.length);
}

// The mode must be given, although the struct has a default for it. A missing parameter name stays
// empty, which check() then reports, since no parsed parameter has an empty name.
bool read_condition(const nlohmann::json& in, AnimatorCondition& c) {
    if (!in.is_object() || !read_string(in, "parameter", c.parameter)) return false;
    auto mode = in.find("mode");
    return mode != in.end() && enum_from(*mode, kConditionModes, c.mode) &&
           read_number(in, "threshold", c.threshold);
}

// A missing "to" passes here and fails in check(), as parsed states have non-empty names.
bool read_transition(const nlohmann::json& in, AnimatorTransition& t) {
    if (!in.is_object() || !read_string(in, "from", t.from) || !read_string(in, "to", t.to) ||
        !read_bool(in, "has_exit_time", t.has_exit_time) ||
        !read_number(in, "exit_time", t.exit_time) || !read_number(in, "duration", t.duration) ||
        !read_bool(in, "can_transition_to_self", t.can_transition_to_self))
        return false;
    const nlohmann::json& conditions = list_at(in, "conditions");
    if (!conditions.is_array()) return false;
    for (const nlohmann::json& c : conditions) {
        AnimatorCondition condition;
        if (!read_condition(c, condition)) return false;
        t.conditions.push_back(std::move(condition));
    }
    return true;
}

} // namespace

// Any failure discards the half-built controller, so a caller gets either a complete, checked one
// or null with a reason. Entries are reported by position, counted from 0.
ControllerLoad parse_animator_controller(const nlohmann::json& document) {
    if (!document.is_object()) return failure("not a JSON object");
    auto controller = std::make_shared<AnimatorController>();
    if (!read_string(document, "default_state", controller->default_state))
        return failure("\"default_state\" is not a string");
    const nlohmann::json& parameters = list_at(document, "parameters");
    const nlohmann::json& states = list_at(document, "states");
    const nlohmann::json& transitions = list_at(document, "transitions");
    if (!parameters.is_array() || !states.is_array() || !transitions.is_array())
        return failure("\"parameters\", \"states\" and \"transitions\" must be lists");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        AnimatorParameter p;
        if (!read_parameter(parameters[i], p))
            return failure("parameter " + std::to_string(i) + " is malformed");
        controller->parameters.push_back(std::move(p));
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        AnimatorState s;
        if (!read_state(states[i], s)) return failure("state " + std::to_string(i) + " is malformed");
        controller->states.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition t;
        if (!read_transition(transitions[i], t))
            return failure("transition " + std::to_string(i) + " is malformed");
        controller->transitions.push_back(std::move(t));
    }
    // Has to wait for the three lists: transitions may refer to any state or parameter, whatever
    // the order in the file.
    std::string problem = controller->check();
    if (!problem.empty()) return failure(problem);
    return {std::move(controller), {}};
}

ControllerLoad load_animator_controller(const std::filesystem::path& path) {
    engine::JsonDocument document = engine::read_json_file(path);
    if (!document.ok) return failure(document.error);
    return parse_animator_controller(document.value);
}

std::shared_ptr<const AnimatorController> animator_controller_asset(const std::string& relative) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    // Held through the load as well, so two threads asking for the same file cannot both read it;
    // requests for other files wait too.
    std::lock_guard lock(mutex);
    // Keyed by the resolved path, so different spellings that resolve to the same string share one
    // entry.
    std::string key = engine::resolve_asset(relative).string();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    ControllerLoad load = load_animator_controller(key);
    // Failures are not cached, so a later call reads the file again.
    if (!load.ok()) {
        engine::log_error("animator controller \"" + relative + "\": " + load.error);
        return nullptr;
    }
    cache.emplace(key, load.controller);
    return load.controller;
}

int state_name_hash(std::string_view name) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, which would make the hash
        // depend on whether char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Hashes from 2^31 up come out negative, so the sign carries no meaning.
    return static_cast<int>(h);
}

} // namespace anim
