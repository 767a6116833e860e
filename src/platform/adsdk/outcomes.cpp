// The configuration and the scripted outcomes: what the simulated network answers.

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/adsdk/sdk_state.h"
#include "platform/engine/log.h"

namespace adsdk {

namespace {

Config g_config;
std::map<AdKind, Outcome> g_kind_scripts;
std::map<std::string, Outcome> g_unit_scripts;
Outcome g_defaults; // a copy of g_config.defaults whose failures get used up

Outcome* script_for(AdKind kind, const std::string& ad_unit_id) {
    if (auto it = g_unit_scripts.find(ad_unit_id); it != g_unit_scripts.end()) return &it->second;
    if (auto it = g_kind_scripts.find(kind); it != g_kind_scripts.end()) return &it->second;
    return &g_defaults;
}

bool parse_kind(const std::string& name, AdKind& kind) {
    for (AdKind k : {AdKind::banner, AdKind::interstitial, AdKind::rewarded})
        if (name == kind_name(k)) {
            kind = k;
            return true;
        }
    return false;
}

Outcome parse_outcome(const nlohmann::json& j) {
    Outcome o;
    if (!j.is_object()) return o;
    if (auto it = j.find("failures"); it != j.end()) {
        if (it->is_string() && *it == "always") o.failures = Outcome::always;
        else if (it->is_number_integer()) o.failures = it->get<int>();
    }
    if (j.value("fail", false)) o.failures = Outcome::always;
    o.fail_to_show = j.value("fail_to_show", false);
    o.close_before_reward = j.value("close_before_reward", false);
    o.latency = j.value("latency", -1.0f);
    return o;
}

} // namespace

void set_config(const Config& config) {
    g_config = config;
    g_defaults = config.defaults;
}

const Config& config() { return g_config; }

void script_outcomes(AdKind kind, const Outcome& outcome) { g_kind_scripts[kind] = outcome; }
void script_outcomes(const std::string& ad_unit_id, const Outcome& outcome) { g_unit_scripts[ad_unit_id] = outcome; }

void clear_scripts() {
    g_kind_scripts.clear();
    g_unit_scripts.clear();
    g_defaults = g_config.defaults;
}

bool load_config_text(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::log_error("Ads: the ad configuration is not a JSON object");
        return false;
    }
    Config c;
    c.latency = j.value("latency", c.latency);
    c.init_latency = j.value("init_latency", c.init_latency);
    c.countdown = j.value("countdown", c.countdown);
    c.auto_close = j.value("auto_close", c.auto_close);
    if (auto it = j.find("reward"); it != j.end() && it->is_object()) {
        c.reward_type = it->value("type", c.reward_type);
        c.reward_amount = it->value("amount", c.reward_amount);
    }
    c.defaults = parse_outcome(j);
    set_config(c);
    g_kind_scripts.clear();
    g_unit_scripts.clear();
    if (auto it = j.find("kinds"); it != j.end() && it->is_object()) {
        for (auto& [name, value] : it->items()) {
            AdKind kind;
            if (parse_kind(name, kind)) g_kind_scripts[kind] = parse_outcome(value);
            else engine::log_warning("Ads: unknown ad kind \"" + name + "\" in the ad configuration");
        }
    }
    if (auto it = j.find("ad_units"); it != j.end() && it->is_object())
        for (auto& [name, value] : it->items()) g_unit_scripts[name] = parse_outcome(value);
    return true;
}

bool load_config(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::log_error("Ads: cannot read the ad configuration " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!load_config_text(text.str())) {
        engine::log_error("Ads: ignoring the ad configuration " + path);
        return false;
    }
    return true;
}

bool detail::next_load_fails(AdKind kind, const std::string& ad_unit_id) {
    Outcome* o = script_for(kind, ad_unit_id);
    if (o->failures == Outcome::always) return true;
    if (o->failures > 0) {
        --o->failures;
        return true;
    }
    return false;
}

Outcome detail::outcome_for(AdKind kind, const std::string& ad_unit_id) { return *script_for(kind, ad_unit_id); }

float detail::latency_for(AdKind kind, const std::string& ad_unit_id) {
    float latency = script_for(kind, ad_unit_id)->latency;
    return latency >= 0.0f ? latency : g_config.latency;
}

void detail::reset_outcomes() {
    set_config(Config{});
    clear_scripts();
}

// ---- the ad object registry ----

namespace {

// Never destroyed, like the trace: ad objects in other files' statics leave it at exit.
std::map<int, AdObjectState*>& objects() {
    static auto* m = new std::map<int, AdObjectState*>;
    return *m;
}
int g_next_id = 1;

} // namespace

int detail::register_object(AdObjectState* state) {
    int id = g_next_id++;
    objects()[id] = state;
    return id;
}

void detail::unregister_object(int id) { objects().erase(id); }

AdObjectState* detail::find_object(int id) {
    auto it = objects().find(id);
    return it == objects().end() ? nullptr : it->second;
}

std::vector<AdObjectState*> detail::objects_in_order() {
    std::vector<AdObjectState*> out;
    objects_in_order(out);
    return out;
}

void detail::objects_in_order(std::vector<AdObjectState*>& out) {
    out.clear();
    for (auto& [id, state] : objects()) out.push_back(state);
}

void reset() {
    detail::stop_worker();
    follow_run_clock(false);
    detail::reset_outcomes();
    detail::reset_overlay();
    detail::reset_trace();
    detail::reset_sdk();
    // Objects still alive keep their ids; they just have nothing pending any more.
    for (auto& [id, state] : objects()) state->loaded = false;
}

} // namespace adsdk
