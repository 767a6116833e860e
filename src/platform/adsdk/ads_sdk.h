#pragma once
// The simulated mobile advertising SDK. No ad network is reachable, so this module plays
// one: a worker thread answers ad loads after a latency, with fill and failures from a JSON
// configuration or from outcomes a test scripts, and the ads it "serves" are drawn as test
// ads (banners at their real size and place, full-screen overlays for interstitials and
// rewarded videos).
//
// Threading: call everything from the main thread. Every event (initialisation complete,
// loaded, failed to load, failed to show, reward earned, closed) is delivered on the main
// thread, from a queue that AdSdkSystem drains at the start of each frame (drain_events()
// does the same for tests). No callback ever runs on the worker, and none runs from inside
// the call that caused it: even a failure known at once waits for the next drain.
// An event for an ad object destroyed before the drain is dropped.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace adsdk {

enum class AdKind { banner, interstitial, rewarded };
const char* kind_name(AdKind kind); // "banner", "interstitial", "rewarded"

// A banner size in density-independent pixels (dp). Smart and adaptive sizes follow the
// screen: full screen width, the height chosen here from the screen (see ads_sdk.cpp).
class AdSize {
public:
    enum class Type { fixed, smart, adaptive };

    static AdSize banner();           // 320 x 50
    static AdSize medium_rectangle(); // 300 x 250
    static AdSize full_banner();      // 468 x 60
    static AdSize leaderboard();      // 728 x 90
    static AdSize smart_banner();     // screen width x 32 / 50 / 90 by screen height
    // Anchored adaptive size for the current orientation, `width` dp wide (full screen
    // width when width <= 0).
    static AdSize adaptive_banner(int width = 0);
    static AdSize custom(int width, int height);

    Type type() const { return type_; }
    // Size in dp on the current screen (device::screen()).
    int width() const;
    int height() const;

    bool operator==(const AdSize& other) const = default;

private:
    AdSize(Type type, int width, int height) : type_(type), width_(width), height_(height) {}
    Type type_ = Type::fixed;
    int width_ = 0;  // for adaptive: 0 = screen width
    int height_ = 0;
};

// Where a banner view sits: an edge/corner/centre anchor, or set_position(x, y) in dp.
enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right, center, custom };

// One ad request. Extras are key/value texts kept in the order added, e.g. "npa" = "1".
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    AdRequest& add_extra(std::string key, std::string value);
    // True when the request asks for non-personalised ads ("npa" = "1").
    bool non_personalised() const;
};

// The SDK-wide request configuration.
struct RequestConfiguration {
    // Lets requests for the same app key share one identity (recorded in the trace).
    bool same_app_key = false;
};

enum class AdapterState { not_ready = 0, ready = 1 };

struct AdapterStatus {
    AdapterState state = AdapterState::not_ready;
    std::string description;
    float latency = 0.0f; // seconds the adapter took to start
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters; // adapter name -> status
};

// Why a load failed. to_string() is the text form of the failure event.
struct LoadError {
    int code = 0;
    std::string message;
    std::string domain = "adsdk.simulated";
    std::string response_info; // text of the response information
    std::string to_string() const;
};

// Why a show failed.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "adsdk.simulated";
    std::string to_string() const;
};

struct Reward {
    std::string type;
    int amount = 0;
};

class Sdk {
public:
    // Starts initialisation; `on_complete` runs on the main thread once the worker has
    // started every adapter (after the configured latency). Each call initialises again
    // and reports again.
    static void initialize(std::function<void(const InitializationStatus&)> on_complete);
    static bool initialized(); // a completion has been delivered

    static void set_request_configuration(const RequestConfiguration& configuration);
    static const RequestConfiguration& request_configuration();
};

// The two mediation adapters and the consent they take. Their names in the
// InitializationStatus map are the `name` constants.
class ConsentAdapter {
public:
    static constexpr const char* name = "adsdk.ConsentAdapter";
    static void set_consent(bool consent_given);
    static bool consent(); // last value set (false before any call)
    static bool consent_set();
};

enum class DataUseConsent { non_behavioural = 0, behavioural = 1 };

class DataUseAdapter {
public:
    static constexpr const char* name = "adsdk.DataUseAdapter";
    static void set_data_use_consent(DataUseConsent consent);
    static DataUseConsent data_use_consent(); // last value set (behavioural before any call)
    static bool data_use_consent_set();
};

struct AdObjectState; // the SDK's side of an ad object

// A banner view. A new view is visible (drawn as soon as it has loaded) until hide().
// Tapping a drawn banner opens its landing page (an overlay); closing that page sends
// on_closed.
class BannerView {
public:
    BannerView(std::string ad_unit_id, AdSize size, AdPosition position);
    BannerView(std::string ad_unit_id, AdSize size, int x_dp, int y_dp);
    ~BannerView(); // destroys
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy(); // stops events and drawing; the view stays an empty shell
    void set_position(AdPosition position);
    void set_position(int x_dp, int y_dp); // top-left corner, dp from the screen's top-left

    bool is_loaded() const;
    bool is_visible() const; // shown and not hidden (drawn only when also loaded)
    const AdSize& size() const;
    const std::string& ad_unit_id() const;

    std::function<void()> on_loaded;
    std::function<void(const LoadError&)> on_failed_to_load;
    std::function<void()> on_closed; // the player came back from the landing page

private:
    std::shared_ptr<AdObjectState> state_;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string ad_unit_id);
    ~InterstitialAd(); // destroys
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void load(const AdRequest& request);
    bool is_loaded() const; // false from the moment it is shown
    void show();            // full-screen overlay with a close button; nothing when not loaded
    void destroy();
    const std::string& ad_unit_id() const;

    std::function<void()> on_loaded;
    std::function<void(const LoadError&)> on_failed_to_load;
    std::function<void(const AdError&)> on_failed_to_show;
    std::function<void()> on_closed;

private:
    std::shared_ptr<AdObjectState> state_;
};

class RewardedAd {
public:
    explicit RewardedAd(std::string ad_unit_id);
    ~RewardedAd(); // destroys
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void load(const AdRequest& request);
    bool is_loaded() const; // false from the moment it is shown
    // Overlay with a countdown; at its end on_reward_earned, then the player closes it.
    // Closing before the end earns nothing. Not loaded: on_failed_to_show.
    void show();
    void destroy();
    const std::string& ad_unit_id() const;

    std::function<void()> on_loaded;
    std::function<void(const LoadError&)> on_failed_to_load;
    std::function<void(const AdError&)> on_failed_to_show;
    std::function<void(const Reward&)> on_reward_earned;
    std::function<void()> on_closed;

private:
    std::shared_ptr<AdObjectState> state_;
};

} // namespace adsdk
