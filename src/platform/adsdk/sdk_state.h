#pragma once
// Inside the simulated SDK: the ad objects' state, the worker that plays the network, the
// event queue it posts to, the overlay and the trace. Main thread only, except where a
// function says it locks for the worker.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/adsdk/ads_sdk.h"
#include "platform/adsdk/simulation.h"

namespace adsdk {

struct AdObjectState {
    int id = 0;
    AdKind kind = AdKind::banner;
    std::string ad_unit_id;
    bool destroyed = false;
    bool loaded = false;
    int serial = 0; // bumped by every load; answers for an older load are dropped
    bool personalised = true;
    // Banners.
    AdSize size = AdSize::banner();
    AdPosition position = AdPosition::top;
    int x_dp = 0, y_dp = 0;
    bool visible = true;
    // The public object that owns this state (its callbacks); null once it is gone.
    BannerView* banner = nullptr;
    InterstitialAd* interstitial = nullptr;
    RewardedAd* rewarded = nullptr;
};

namespace detail {

// The ad object registry, for events that arrive after their object went away.
int register_object(AdObjectState* state);
void unregister_object(int id);
AdObjectState* find_object(int id);
std::vector<AdObjectState*> objects_in_order();
// The same into a caller's buffer (cleared first), for what asks every frame.
void objects_in_order(std::vector<AdObjectState*>& out);

// Queues `event` to run at the next drain (main thread; locks).
void post(std::function<void()> event);
// Has the worker post `event` after `seconds` of real time.
void post_after(float seconds, std::function<void()> event);
void stop_worker();

// The outcome for the next load of `state`: uses up one scripted failure.
bool next_load_fails(AdKind kind, const std::string& ad_unit_id);
Outcome outcome_for(AdKind kind, const std::string& ad_unit_id);
float latency_for(AdKind kind, const std::string& ad_unit_id);
void reset_outcomes();

void record(const char* type, const char* name, const std::string& kind, const std::string& ad_unit_id,
            std::string detail = {}, const std::vector<std::pair<std::string, std::string>>& extras = {});
void reset_trace();

// The overlay.
struct Overlay {
    OverlayInfo info;
    int object_id = 0;
    bool close_at_once = false;
};
void open_overlay(const Overlay& overlay);
std::optional<Overlay>& current_overlay();
void reset_overlay();
void reset_sdk();

} // namespace detail
} // namespace adsdk
