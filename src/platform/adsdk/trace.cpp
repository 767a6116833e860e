// Every SDK call and event, kept in memory and optionally written as JSON lines.

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/adsdk/sdk_state.h"
#include "platform/engine/log.h"

namespace adsdk {

namespace {

using Clock = std::chrono::steady_clock;

// Never destroyed: ad objects held in other files' statics still record their destroy
// call while the process exits.
struct TraceState {
    std::vector<TraceRecord> records;
    std::ofstream file;
    Clock::time_point start = Clock::now();
};

constexpr std::size_t kKeptRecords = 5000;

TraceState& state() {
    static TraceState* s = new TraceState;
    return *s;
}

} // namespace

void detail::record(const char* type, const char* name, const std::string& kind, const std::string& ad_unit_id,
                    std::string detail, const std::vector<std::pair<std::string, std::string>>& extras) {
    TraceState& s = state();
    TraceRecord r;
    r.time = std::chrono::duration<double>(Clock::now() - s.start).count();
    r.type = type;
    r.name = name;
    r.kind = kind;
    r.ad_unit_id = ad_unit_id;
    r.extras = extras;
    r.detail = std::move(detail);
    if (s.file.is_open()) {
        s.file << trace_line(r) << '\n';
        s.file.flush();
    }
    // A long session makes calls without end; memory keeps the latest ones only (the file,
    // when there is one, keeps all).
    if (s.records.size() >= 2 * kKeptRecords)
        s.records.erase(s.records.begin(), s.records.begin() + static_cast<std::ptrdiff_t>(kKeptRecords));
    s.records.push_back(std::move(r));
}

std::string trace_line(const TraceRecord& r) {
    nlohmann::ordered_json j;
    j["time"] = r.time;
    j[r.type] = r.name; // "call": "load" or "event": "loaded"
    j["kind"] = r.kind;
    j["ad_unit_id"] = r.ad_unit_id;
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();
    for (const auto& [key, value] : r.extras) extras[key] = value;
    j["extras"] = extras;
    if (!r.detail.empty()) j["detail"] = r.detail;
    return j.dump();
}

const std::vector<TraceRecord>& trace() { return state().records; }

void clear_trace() { state().records.clear(); }

bool set_trace_file(const std::string& path) {
    std::ofstream& file = state().file;
    if (file.is_open()) file.close();
    if (path.empty()) return true;
    file.open(path, std::ios::out | std::ios::trunc);
    if (!file) {
        engine::log_error("Ads: cannot write the ad trace " + path);
        return false;
    }
    return true;
}

void detail::reset_trace() {
    state().records.clear();
    state().start = Clock::now();
}

} // namespace adsdk
