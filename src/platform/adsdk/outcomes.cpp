// The configuration and the scripted outcomes: what the simulated network answers.

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/adsdk/sdk_state.h"
#include "platform/engine/log.h"

namespace adsdk {

namespace {

Config g_config;
std::map<AdKind, Outcome> g_kind_scripts;
std::map<std::string, Outcome> g_unit_scripts;
// Kept apart from g_config so that counting failures down leaves the configured number intact for
// clear_scripts to restore.
Outcome g_defaults; // a copy of g_config.defaults whose failures get used up

// The ad unit's script wins over the kind's, and that over the defaults. Outcomes are not merged:
// a unit entry that sets only a latency also hides the kind's failures. The pointer leads to the
// stored outcome, so a count lowered through it stays lowered, and units that share a kind script
// or the defaults share one count.
Outcome* script_for(AdKind kind, const std::string& ad_unit_id) {
    if (auto it = g_unit_scripts.find(ad_unit_id); it != g_unit_scripts.end()) return &it->second;
    if (auto it = g_kind_scripts.find(kind); it != g_kind_scripts.end()) return &it->second;
    return &g_defaults;
}

// On an unknown name kind is left unset, so callers must test the result before using it.
bool parse_kind(const std::string& name, AdKind& kind) {
    for (AdKind k : {AdKind::banner, AdKind::interstitial, AdKind::rewarded})
        if (name == kind_name(k)) {
            kind = k;
            return true;
        }
    return false;
}

// Reads members of one JSON object, each checked for its type: a wrong type is a problem
// naming the member's path, and the value keeps its default. No JSON type error can escape.
class MemberReader {
public:
    // Keeps references to the object and the problem list, so both must outlive the reader.
    MemberReader(const nlohmann::json& object, std::string path, std::vector<std::string>& problems)
        : object_(object), path_(std::move(path)), problems_(problems) {}

    // A member present with the value null is found, and then fails the type checks of the
    // readers.
    const nlohmann::json* find(const char* name) const {
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }
    // Under the path "kinds.banner", "latency" becomes "kinds.banner.latency"; at the top level it
    // stays "latency".
    std::string where(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    void problem(const char* name, const char* expected) {
        // Collected instead of stopping at the first, so one message can list several bad members.
        problems_.push_back("member \"" + where(name) + "\" must be " + expected);
    }

    // The type of out picks the overload. A missing member is no problem and leaves out untouched.
    void read(const char* name, bool& out) {
        if (const nlohmann::json* v = find(name)) {
            if (v->is_boolean()) out = v->get<bool>();
            else problem(name, "true or false");
        }
    }
    // Every number of this kind is a time in seconds; beyond a day and a half the overlay's
    // whole-second countdown would overflow, and no test waits that long.
    void read(const char* name, float& out) {
        constexpr double kMaxSeconds = 1e5;
        // The range is checked as a double, before the value is narrowed to float.
        if (const nlohmann::json* v = find(name)) {
            if (!v->is_number()) problem(name, "a number");
            else if (const double seconds = v->get<double>(); seconds < -kMaxSeconds || seconds > kMaxSeconds)
                problem(name, "a number of seconds from -100000 to 100000");
            else out = static_cast<float>(seconds);
        }
    }
    void read(const char* name, int& out) {
        if (const nlohmann::json* v = find(name)) {
            std::int64_t n = 0;
            // Read as 64 bits first so that a number too large for int is reported instead of cut.
            // 3.0 is not an integer to the JSON library and is refused as well.
            if (v->is_number_integer() && (n = v->get<std::int64_t>()) >= std::numeric_limits<int>::min() &&
                n <= std::numeric_limits<int>::max())
                out = static_cast<int>(n);
            else
                problem(name, "a whole number");
        }
    }
    void read(const char* name, std::string& out) {
        if (const nlohmann::json* v = find(name)) {
            if (v->is_string()) out = v->get<std::string>();
            else problem(name, "a string");
        }
    }
    // A nested object, or nullptr (with a problem when present but not an object).
    const nlohmann::json* object(const char* name) {
        const nlohmann::json* v = find(name);
        if (v && !v->is_object()) {
            problem(name, "an object");
            return nullptr;
        }
        // Null here means the member is absent, which is allowed.
        return v;
    }

private:
    const nlohmann::json& object_;
    std::string path_;
    std::vector<std::string>& problems_;
};

// Also used on the whole configuration with an empty path, since the default outcome shares the
// top level with the other settings.
Outcome parse_outcome(const nlohmann::json& j, const std::string& path, std::vector<std::string>& problems) {
    Outcome o;
    if (!j.is_object()) {
        problems.push_back("member \"" + path + "\" must be an object");
        return o;
    }
    MemberReader r(j, path, problems);
    if (const nlohmann::json* failures = r.find("failures")) {
        if (failures->is_string() && *failures == "always") o.failures = Outcome::always;
        else if (failures->is_number_integer() && failures->get<std::int64_t>() >= 0 &&
                 failures->get<std::int64_t>() <= std::numeric_limits<int>::max())
            o.failures = failures->get<int>();
        else r.problem("failures", "a whole number >= 0 or \"always\"");
    }
    // "fail": true overrides "failures" wherever it stands in the object; false leaves the count
    // as read.
    bool fail = false;
    r.read("fail", fail);
    if (fail) o.failures = Outcome::always;
    r.read("fail_to_show", o.fail_to_show);
    r.read("close_before_reward", o.close_before_reward);
    r.read("latency", o.latency);
    return o;
}

} // namespace

// Refreshes the working defaults too, so failures already used up count again. Scripts for kinds
// and units stay.
void set_config(const Config& config) {
    g_config = config;
    g_defaults = config.defaults;
}

const Config& config() { return g_config; }

// Replaces the earlier outcome whole, including what was left of its failure count.
void script_outcomes(AdKind kind, const Outcome& outcome) { g_kind_scripts[kind] = outcome; }
void script_outcomes(const std::string& ad_unit_id, const Outcome& outcome) { g_unit_scripts[ad_unit_id] = outcome; }

void clear_scripts() {
    g_kind_scripts.clear();
    g_unit_scripts.clear();
    g_defaults = g_config.defaults;
}

namespace {

// Why the configuration cannot be used, or nothing when it was taken.
std::optional<std::string> read_config_text(const std::string& text) {
    // The false turns exceptions off: bad text gives a discarded value, tested on the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::string("not valid JSON");
    if (!j.is_object()) return std::string("not a JSON object");
    std::vector<std::string> problems;
    MemberReader r(j, "", problems);
    // Everything is read into locals and stored only once no problem is left, so a bad
    // configuration leaves the current one and its scripts as they were.
    Config c;
    r.read("latency", c.latency);
    r.read("init_latency", c.init_latency);
    r.read("countdown", c.countdown);
    r.read("auto_close", c.auto_close);
    if (const nlohmann::json* reward = r.object("reward")) {
        MemberReader rr(*reward, "reward", problems);
        rr.read("type", c.reward_type);
        rr.read("amount", c.reward_amount);
    }
    // A top-level "latency" is therefore read into both c.latency and the default outcome.
    c.defaults = parse_outcome(j, "", problems);
    std::map<AdKind, Outcome> kinds;
    std::map<std::string, Outcome> units;
    if (const nlohmann::json* list = r.object("kinds")) {
        for (auto& [name, value] : list->items()) {
            AdKind kind;
            // An unknown kind gets a warning and is skipped; unlike a wrong type, it does not
            // reject the configuration.
            if (parse_kind(name, kind)) kinds[kind] = parse_outcome(value, "kinds." + name, problems);
            else engine::log_warning("Ads: unknown ad kind \"" + name + "\" in the ad configuration");
        }
    }
    if (const nlohmann::json* list = r.object("ad_units"))
        for (auto& [name, value] : list->items()) units[name] = parse_outcome(value, "ad_units." + name, problems);
    if (!problems.empty()) {
        std::string all;
        // The top level is read twice (the configuration and the default outcome share it).
        for (const std::string& p : problems)
            if (all.find(p) == std::string::npos) all += (all.empty() ? "" : "; ") + p;
        return all;
    }
    set_config(c);
    // Replaces the scripts as a whole, including those set through script_outcomes.
    g_kind_scripts = std::move(kinds);
    g_unit_scripts = std::move(units);
    return std::nullopt;
}

} // namespace

bool load_config_text(const std::string& text) {
    if (auto error = read_config_text(text)) {
        engine::log_error("Ads: the ad configuration is unusable: " + *error);
        return false;
    }
    return true;
}

bool load_config(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::log_error("Ads: cannot read the ad configuration " + path);
        return false;
    }
    std::stringstream text;
    // An empty file gives empty text, which is then refused as not valid JSON.
    text << in.rdbuf();
    if (auto error = read_config_text(text.str())) {
        engine::log_error("Ads: ignoring the ad configuration " + path + ": " + *error);
        return false;
    }
    return true;
}

bool detail::next_load_fails(AdKind kind, const std::string& ad_unit_id) {
    Outcome* o = script_for(kind, ad_unit_id);
    // Tested before the count, so a permanent failure is not used up. A count of 2 fails two
    // loads, going 2, 1, 0, and the third load succeeds.
    if (o->failures == Outcome::always) return true;
    if (o->failures > 0) {
        --o->failures;
        return true;
    }
    return false;
}

// Returns a copy, so asking for the outcome of a show uses nothing up.
Outcome detail::outcome_for(AdKind kind, const std::string& ad_unit_id) { return *script_for(kind, ad_unit_id); }

float detail::latency_for(AdKind kind, const std::string& ad_unit_id) {
    float latency = script_for(kind, ad_unit_id)->latency;
    // A negative latency means none of its own and falls back to the configured one; 0 is a real
    // value and answers without delay.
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
// Ids only go up, and reset() does not restart them, so a closure with an old id cannot reach a
// newer object.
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
    // Null tells a posted closure that its object has been released.
    return it == objects().end() ? nullptr : it->second;
}

std::vector<AdObjectState*> detail::objects_in_order() {
    std::vector<AdObjectState*> out;
    objects_in_order(out);
    return out;
}

void detail::objects_in_order(std::vector<AdObjectState*>& out) {
    out.clear();
    // The map runs in rising id order, which is the order of creation. The caller's vector is
    // reused, so repeated calls can avoid new allocations.
    for (auto& [id, state] : objects()) out.push_back(state);
}

void reset() {
    // Comes first: it joins the worker and drops its jobs and queued events, so no old closure can
    // act on the state reset below. The next post_after starts a new worker.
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
