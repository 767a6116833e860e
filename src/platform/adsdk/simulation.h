#pragma once
// How the simulated network answers, the event queue, the overlays and the trace: the
// controls the executable, the automation and tests use around the SDK of ads_sdk.h.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/adsdk/ads_sdk.h"
#include "platform/engine/engine.h"

namespace ui {
class UiSystem;
}

namespace adsdk {

// What the network does with the loads of one ad kind or ad unit.
struct Outcome {
    static constexpr int always = -1;
    int failures = 0;          // loads that fail before one fills; `always` = never fills
    bool fail_to_show = false; // shows fail (interstitial, rewarded)
    bool close_before_reward = false; // the player closes a shown ad at once (no reward)
    float latency = -1.0f;     // seconds; < 0 = the configuration's latency
};

struct Config {
    float latency = 1.5f;       // seconds from a load to its answer
    float init_latency = 0.5f;  // seconds from initialize to its completion
    float countdown = 5.0f;     // rewarded video length, seconds of real engine time
    float auto_close = -1.0f;   // overlays close themselves after this long (headless runs); < 0 = never
    std::string reward_type = "coins";
    int reward_amount = 10;
    Outcome defaults;           // fill
};

// The configuration file, e.g.
//   {"latency": 1.5, "countdown": 5, "auto_close": 8, "reward": {"type": "coins", "amount": 10},
//    "kinds": {"interstitial": {"failures": 2}},
//    "ad_units": {"unit-1": {"failures": "always"}, "unit-2": {"fail_to_show": true}}}
// Replaces the configuration and the scripts. False (logged, naming the file and every
// member of the wrong type) when the file cannot be read, parsed or used; the previous
// configuration then stays whole.
bool load_config(const std::string& path);
bool load_config_text(const std::string& json_text);
void set_config(const Config& config);
const Config& config();

// Scripted outcomes; an ad unit's script beats its kind's, which beats the defaults.
// Each failure is used up by one load.
void script_outcomes(AdKind kind, const Outcome& outcome);
void script_outcomes(const std::string& ad_unit_id, const Outcome& outcome);
void clear_scripts();

// Runs the events queued so far on this (the main) thread. Returns how many ran.
int drain_events();
// Blocks until the worker has posted every answer that is due now (latency 0: all of them);
// tests call it before drain_events.
void wait_worker_idle();

// Latencies count on the run's own clock instead of the wall clock: what a run on a virtual
// clock (headless, --dt) wants, so an ad answers on the same frame however fast the machine
// is. AdSdkSystem moves that clock to the engine's real time at the start of each frame;
// advance_run_clock returns once the worker has handed over every answer due by `now`.
// Switch it before the first request; switching starts the run's clock at 0.
void follow_run_clock(bool on);
bool following_run_clock();
void advance_run_clock(double now);

// The overlay up (interstitial, rewarded video or banner landing page), if any.
struct OverlayInfo {
    AdKind kind = AdKind::interstitial;
    std::string ad_unit_id;
    bool personalised = true;
    float elapsed = 0.0f;     // seconds shown
    float countdown = 0.0f;   // rewarded: seconds to the reward
    bool rewarded = false;    // the reward has been earned
    bool landing_page = false; // a banner's landing page
};
std::optional<OverlayInfo> overlay();
// Closes the overlay as the close button does. False when none is up.
bool close_overlay();
// Advances the overlay's clock (AdSdkSystem does it with the engine's unscaled time).
void advance_overlay(float seconds);

// A banner's rect on screen, in pixels (dp times device::screen().density()).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};
PixelRect banner_pixel_rect(const AdSize& size, AdPosition position, int x_dp = 0, int y_dp = 0);
// The banners drawn now (loaded, visible, not destroyed), in creation order.
struct VisibleBanner {
    std::string ad_unit_id;
    PixelRect rect;
    bool personalised = true;
};
std::vector<VisibleBanner> visible_banners();
// The same into a caller's list, reusing its entries' storage (the draw pass, every frame).
void visible_banners(std::vector<VisibleBanner>& out);
// Opens the landing page of the first visible banner of `ad_unit_id` as a tap would.
bool click_banner(const std::string& ad_unit_id);

// Every SDK call and event. `name` is e.g. "load", "show", "loaded", "failed_to_load".
struct TraceRecord {
    double time = 0.0;          // seconds since the SDK started
    std::string type;           // "call" or "event"
    std::string name;
    std::string kind;           // "banner", "interstitial", "rewarded", or "sdk"
    std::string ad_unit_id;
    std::vector<std::pair<std::string, std::string>> extras;
    std::string detail;         // size, position, consent value, error text, reward ...
};
// The latest calls and events: at least the last 5000 (older ones are dropped from memory).
const std::vector<TraceRecord>& trace();
void clear_trace();
// Also writes each record as a JSON line to `path` (empty: stop). False when it cannot open.
bool set_trace_file(const std::string& path);
std::string trace_line(const TraceRecord& record); // the JSON line, without newline

// Back to a fresh SDK: no ads, no queue, no overlay, default configuration, empty trace,
// not initialised. Tests call it in SetUp.
void reset();

// Drains the event queue in begin_frame, draws banners and overlays after the game's UI,
// feeds overlay taps and the back key (Escape), and blocks UI taps under an overlay.
class AdSdkSystem : public engine::System {
public:
    explicit AdSdkSystem(engine::Engine& engine);
    ~AdSdkSystem() override;
    void begin_frame() override;

private:
    engine::Engine& engine_;
    ui::UiSystem* hooked_ = nullptr;
};

} // namespace adsdk
