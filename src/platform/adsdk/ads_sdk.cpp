/*
 * Gives the public ad classes and the SDK-wide settings their behaviour on top of the simulated
 * network. Each ad object holds an AdObjectState registered under an integer id. A load or a
 * refused show posts a closure carrying that id, which looks the state up again at the drain
 * before it records the event and calls back. A load settles its outcome at the call and reports
 * it later, while a show that succeeds fills an Overlay and opens it. Destructors end with
 * release_state, so pending closures find nothing.
 */
#include "platform/adsdk/ads_sdk.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/adsdk/sdk_state.h"
#include "platform/device/screen.h"

namespace adsdk {

using detail::record;

// These texts are more than trace labels: parse_kind matches the keys under "kinds" in the
// configuration against them, so changing one changes what a configuration file must say.
const char* kind_name(AdKind kind) {
    switch (kind) {
    case AdKind::banner: return "banner";
    case AdKind::interstitial: return "interstitial";
    case AdKind::rewarded: return "rewarded";
    }
    return "banner";
}

namespace {

// Full-width banners span the safe area, not the parts a notch or rounded corner covers.
int screen_width_dp() {
    const device::Screen& s = device::screen();
    // The cast drops the fraction: 1080 / 2.625 = 411.43 becomes 411.
    return static_cast<int>(s.safe_width() / s.density());
}

int screen_height_dp() {
    const device::Screen& s = device::screen();
    return static_cast<int>(s.safe_height() / s.density());
}

} // namespace

// ---- sizes ----

AdSize AdSize::banner() { return {Type::fixed, 320, 50}; }
AdSize AdSize::medium_rectangle() { return {Type::fixed, 300, 250}; }
AdSize AdSize::full_banner() { return {Type::fixed, 468, 60}; }
AdSize AdSize::leaderboard() { return {Type::fixed, 728, 90}; }
// The zeros are placeholders. width() and height() work the real size out from the screen at each
// call, so the same AdSize can answer differently after the screen changes.
AdSize AdSize::smart_banner() { return {Type::smart, 0, 0}; }
// Negative widths become 0, the value width() takes to mean the full screen width, so
// adaptive_banner(-5) equals adaptive_banner(0).
AdSize AdSize::adaptive_banner(int width) { return {Type::adaptive, std::max(width, 0), 0}; }
AdSize AdSize::custom(int width, int height) { return {Type::fixed, width, height}; }

int AdSize::width() const {
    if (type_ == Type::smart || (type_ == Type::adaptive && width_ == 0)) return screen_width_dp();
    return width_;
}

int AdSize::height() const {
    switch (type_) {
    case Type::fixed: return height_;
    case Type::smart: {
        // Short screens get a thin strip, tablets a tall one.
        int h = screen_height_dp();
        // Both limits belong to the smaller strip: 400 gives 32, 401 to 720 give 50, and 721
        // upwards gives 90.
        return h <= 400 ? 32 : h <= 720 ? 50 : 90;
    }
    // Uses width(), not width_, so a stored 0 is resolved to the screen first. A width of 320
    // gives 48, raised to 50; 411 gives 61.65, rounded to 62; 728 gives 109, cut to 90.
    case Type::adaptive:
        // About a sixth of the width, within what a strip may take.
        return std::clamp(static_cast<int>(std::lround(width() * 0.15)), 50, 90);
    }
    return height_;
}

// ---- requests and errors ----

AdRequest& AdRequest::add_extra(std::string key, std::string value) {
    // Appends without looking for the key, so a repeated key is kept twice. Returning the request
    // lets calls be chained.
    extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

bool AdRequest::non_personalised() const {
    // One matching pair is enough: a later "npa" = "0" does not cancel an earlier "npa" = "1".
    for (const auto& [key, value] : extras)
        if (key == "npa" && value == "1") return true;
    return false;
}

std::string LoadError::to_string() const {
    // response_info goes in without quotes because no_fill already builds it as an object in
    // braces.
    return "{ \"Code\": " + std::to_string(code) + ", \"Message\": \"" + message + "\", \"Domain\": \"" + domain +
           "\", \"Response Info\": " + response_info + " }";
}

std::string AdError::to_string() const {
    return "{ \"Code\": " + std::to_string(code) + ", \"Message\": \"" + message + "\", \"Domain\": \"" + domain +
           "\" }";
}

// ---- the SDK and its adapters ----

namespace {

RequestConfiguration g_configuration;
// These have no lock. The setters run on the main thread, and the completion that sets
// g_initialized runs there too, from the drain. The two _set flags tell an explicit choice from a
// starting value that happens to be the same.
bool g_initialized = false;
bool g_consent = false;
bool g_consent_set = false;
DataUseConsent g_data_use = DataUseConsent::behavioural;
bool g_data_use_set = false;

} // namespace

// reset() calls this after stopping the worker, so a completion still pending cannot set
// g_initialized again afterwards.
void detail::reset_sdk() {
    g_configuration = {};
    g_initialized = false;
    g_consent = false;
    g_consent_set = false;
    g_data_use = DataUseConsent::behavioural;
    g_data_use_set = false;
}

void Sdk::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    record("call", "initialize", "sdk", "", g_configuration.same_app_key ? "same_app_key=1" : "same_app_key=0");
    // The closure owns the callback, so the caller's copy may go away during the wait. The delay
    // is read from the configuration now; a later set_config does not move it.
    detail::post_after(config().init_latency, [on_complete = std::move(on_complete)] {
        // Set before the callback runs, so initialized() is already true inside on_complete.
        g_initialized = true;
        InitializationStatus status;
        // The state, description and 0.1 are fixed values, not measurements, whatever init_latency
        // is.
        status.adapters[ConsentAdapter::name] = {AdapterState::ready, "Test adapter ready.", 0.1f};
        status.adapters[DataUseAdapter::name] = {AdapterState::ready, "Test adapter ready.", 0.1f};
        record("event", "initialization_complete", "sdk", "");
        if (on_complete) on_complete(status);
    });
}

bool Sdk::initialized() { return g_initialized; }

void Sdk::set_request_configuration(const RequestConfiguration& configuration) {
    g_configuration = configuration;
    record("call", "set_request_configuration", "sdk", "", configuration.same_app_key ? "same_app_key=1" : "same_app_key=0");
}

// Returns a reference to the live configuration, so a caller that keeps it sees later changes.
const RequestConfiguration& Sdk::request_configuration() { return g_configuration; }

void ConsentAdapter::set_consent(bool consent_given) {
    g_consent = consent_given;
    // Needed because a consent of false looks the same as no call at all.
    g_consent_set = true;
    record("call", "set_consent", "sdk", name, consent_given ? "true" : "false");
}
bool ConsentAdapter::consent() { return g_consent; }
bool ConsentAdapter::consent_set() { return g_consent_set; }

void DataUseAdapter::set_data_use_consent(DataUseConsent consent) {
    g_data_use = consent;
    g_data_use_set = true;
    record("call", "set_data_use_consent", "sdk", name,
           consent == DataUseConsent::non_behavioural ? "non_behavioural" : "behavioural");
}
DataUseConsent DataUseAdapter::data_use_consent() { return g_data_use; }
bool DataUseAdapter::data_use_consent_set() { return g_data_use_set; }

// ---- ad objects: what every kind shares ----

namespace {

// The registry stores a bare pointer and does not keep the state alive. The owner holds the
// shared_ptr and must pass it to release_state before dropping it, or find_object would return a
// dangling pointer.
std::shared_ptr<AdObjectState> make_state(AdKind kind, std::string ad_unit_id) {
    auto state = std::make_shared<AdObjectState>();
    state->kind = kind;
    state->ad_unit_id = std::move(ad_unit_id);
    state->id = detail::register_object(state.get());
    return state;
}

// Builds the one error a failed load reports. For unit "abc" the response text carries the ID
// "test-abc"; the domain keeps its default.
LoadError no_fill(const std::string& ad_unit_id) {
    LoadError error;
    error.code = 3;
    error.message = "No fill.";
    error.response_info = "{ \"Response ID\": \"test-" + ad_unit_id + "\", \"Mediation Adapter\": \"\" }";
    return error;
}

// A callback copied before it runs, since running it may destroy its owner.
template <typename Owner, typename Member>
auto callback_of(AdObjectState* state, Owner* AdObjectState::*owner, Member member) {
    using Callback = std::remove_reference_t<decltype(((state->*owner)->*member))>;
    // A null state or a detached owner gives an empty callback, which the callers' if then skips,
    // just like a callback that was not set.
    Owner* o = state ? state->*owner : nullptr;
    return o ? Callback((o->*member)) : Callback();
}

// The answer to a load: looks the object up again, since it may be gone or reloaded.
template <typename Owner>
void deliver_load(int id, int serial, bool fails, Owner* AdObjectState::*owner) {
    AdObjectState* state = detail::find_object(id);
    // The serial lets the newest load alone answer. After two loads in a row the state holds
    // serial 2, so the answer carrying 1 returns here without an event and the second one reports.
    if (!state || state->destroyed || state->serial != serial || !(state->*owner)) return;
    std::string kind = kind_name(state->kind);
    if (fails) {
        LoadError error = no_fill(state->ad_unit_id);
        record("event", "failed_to_load", kind, state->ad_unit_id, error.to_string());
        if (auto cb = callback_of(state, owner, &Owner::on_failed_to_load)) cb(error);
        return;
    }
    // Set before the callback so that on_loaded can call show() straight away.
    state->loaded = true;
    record("event", "loaded", kind, state->ad_unit_id);
    // The callback must stay the last step: it may delete the ad object, and the state with it.
    if (auto cb = callback_of(state, owner, &Owner::on_loaded)) cb();
}

// Shared by the three ad kinds; the member pointer says which owner field of the state receives
// the answer. The call is recorded even on a destroyed object, which then gets no answer.
template <typename Owner>
void start_load(AdObjectState& state, const AdRequest& request, Owner* AdObjectState::*owner) {
    record("call", "load", kind_name(state.kind), state.ad_unit_id, {}, request.extras);
    if (state.destroyed) return;
    // A new load gives up an ad that was ready: is_loaded() is false until the answer, and stays
    // false if this load fails.
    state.loaded = false;
    // Fixed at load time and handed to the overlay at show time, so the flag describes the request
    // that fetched the ad.
    state.personalised = !request.non_personalised();
    // Raising the serial makes answers still on their way stale.
    int serial = ++state.serial;
    int id = state.id;
    // Decided now, not at delivery, because next_load_fails uses up a scripted failure. A load
    // that is later superseded has still spent one, and scripts changed during the wait do not
    // affect it.
    bool fails = detail::next_load_fails(state.kind, state.ad_unit_id);
    detail::post_after(detail::latency_for(state.kind, state.ad_unit_id),
                       [id, serial, fails, owner] { deliver_load(id, serial, fails, owner); });
}

// Takes no serial, so a reload before the drain does not suppress the report; a destroy does. The
// owner type needs an on_failed_to_show member, which BannerView lacks.
template <typename Owner>
void post_failed_to_show(AdObjectState& state, int code, const char* message, Owner* AdObjectState::*owner) {
    int id = state.id;
    AdError error{code, message};
    detail::post([id, error, owner] {
        AdObjectState* s = detail::find_object(id);
        if (!s || s->destroyed) return;
        record("event", "failed_to_show", kind_name(s->kind), s->ad_unit_id, error.to_string());
        if (auto cb = callback_of(s, owner, &Owner::on_failed_to_show)) cb(error);
    });
}

// Shows a full-screen ad: an overlay, unless the script or the state says it fails.
template <typename Owner>
void show_full_screen(AdObjectState& state, Owner* AdObjectState::*owner) {
    record("call", "show", kind_name(state.kind), state.ad_unit_id);
    if (state.destroyed) return;
    if (!state.loaded) return post_failed_to_show(state, 4, "The ad is not ready to be shown.", owner);
    // Refused before loaded is cleared, so the ad stays ready and can be shown once the current
    // overlay has gone.
    if (detail::current_overlay()) return post_failed_to_show(state, 3, "An ad is already showing.", owner);
    // From here the ad is spent, even if the script makes the show fail: another show needs
    // another load.
    state.loaded = false;
    Outcome outcome = detail::outcome_for(state.kind, state.ad_unit_id);
    if (outcome.fail_to_show) return post_failed_to_show(state, 1, "The ad can not be shown.", owner);
    detail::Overlay overlay;
    // The overlay gets the id and copies of the values, not a pointer to the state, so the ad
    // object may go away while it is open.
    overlay.object_id = state.id;
    overlay.info.kind = state.kind;
    overlay.info.ad_unit_id = state.ad_unit_id;
    overlay.info.personalised = state.personalised;
    // The countdown applies to rewarded ads; an interstitial gets 0.
    overlay.info.countdown = state.kind == AdKind::rewarded ? config().countdown : 0.0f;
    overlay.close_at_once = outcome.close_before_reward;
    detail::open_overlay(overlay);
}

// Calling it again does nothing and records nothing. The object stays registered, and the
// destroyed flag is what makes pending closures give up.
void destroy_state(AdObjectState& state) {
    if (state.destroyed) return;
    record("call", "destroy", kind_name(state.kind), state.ad_unit_id);
    state.destroyed = true;
    state.loaded = false;
}

// Clears the back pointers first, so another holder of the shared state finds no owner to call.
// Erasing the id then makes find_object return null for closures still queued. It records nothing.
void release_state(std::shared_ptr<AdObjectState>& state) {
    if (!state) return;
    state->banner = nullptr;
    state->interstitial = nullptr;
    state->rewarded = nullptr;
    state->destroyed = true;
    detail::unregister_object(state->id);
}

// Smart and adaptive sizes are written as they measure at this moment, for example "smart 411x50";
// a fixed one is just "320x50".
std::string size_text(const AdSize& size) {
    switch (size.type()) {
    case AdSize::Type::smart: return "smart " + std::to_string(size.width()) + "x" + std::to_string(size.height());
    case AdSize::Type::adaptive: return "adaptive " + std::to_string(size.width()) + "x" + std::to_string(size.height());
    case AdSize::Type::fixed: break;
    }
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

const char* position_text(AdPosition position) {
    switch (position) {
    case AdPosition::top: return "top";
    case AdPosition::bottom: return "bottom";
    case AdPosition::top_left: return "top_left";
    case AdPosition::top_right: return "top_right";
    case AdPosition::bottom_left: return "bottom_left";
    case AdPosition::bottom_right: return "bottom_right";
    case AdPosition::center: return "center";
    case AdPosition::custom: return "custom";
    }
    return "top";
}

} // namespace

// ---- banner view ----

BannerView::BannerView(std::string ad_unit_id, AdSize size, AdPosition position)
    : state_(make_state(AdKind::banner, std::move(ad_unit_id))) {
    // The state points back at this view, so the view must keep its address; the deleted copy
    // operations also rule out moves.
    state_->banner = this;
    state_->size = size;
    state_->position = position;
    record("call", "create", "banner", state_->ad_unit_id, size_text(size) + " " + position_text(position));
}

BannerView::BannerView(std::string ad_unit_id, AdSize size, int x_dp, int y_dp)
    : state_(make_state(AdKind::banner, std::move(ad_unit_id))) {
    state_->banner = this;
    state_->size = size;
    state_->position = AdPosition::custom;
    state_->x_dp = x_dp;
    state_->y_dp = y_dp;
    record("call", "create", "banner", state_->ad_unit_id,
           size_text(size) + " at " + std::to_string(x_dp) + "," + std::to_string(y_dp));
}

BannerView::~BannerView() {
    // Runs first so that the destroy call is recorded while the state is still registered. After
    // an explicit destroy() it adds no second record.
    destroy();
    release_state(state_);
}

void BannerView::load(const AdRequest& request) { start_load(*state_, request, &AdObjectState::banner); }

void BannerView::show() {
    record("call", "show", "banner", state_->ad_unit_id);
    // Only a flag: showing a banner neither needs a loaded ad nor reports a failure, unlike show()
    // on the full-screen kinds.
    state_->visible = true;
}

void BannerView::hide() {
    record("call", "hide", "banner", state_->ad_unit_id);
    state_->visible = false;
}

void BannerView::destroy() {
    destroy_state(*state_);
    state_->visible = false;
}

void BannerView::set_position(AdPosition position) {
    record("call", "set_position", "banner", state_->ad_unit_id, position_text(position));
    state_->position = position;
}

void BannerView::set_position(int x_dp, int y_dp) {
    record("call", "set_position", "banner", state_->ad_unit_id, std::to_string(x_dp) + "," + std::to_string(y_dp));
    // Switching to custom goes with the new coordinates; the anchor overload leaves x_dp and y_dp
    // as they were.
    state_->position = AdPosition::custom;
    state_->x_dp = x_dp;
    state_->y_dp = y_dp;
}

bool BannerView::is_loaded() const { return state_->loaded && !state_->destroyed; }
bool BannerView::is_visible() const { return state_->visible && !state_->destroyed; }
const AdSize& BannerView::size() const { return state_->size; }
const std::string& BannerView::ad_unit_id() const { return state_->ad_unit_id; }

// ---- interstitial ----

InterstitialAd::InterstitialAd(std::string ad_unit_id)
    : state_(make_state(AdKind::interstitial, std::move(ad_unit_id))) {
    state_->interstitial = this;
    record("call", "create", "interstitial", state_->ad_unit_id);
}

InterstitialAd::~InterstitialAd() {
    destroy();
    release_state(state_);
}

void InterstitialAd::load(const AdRequest& request) { start_load(*state_, request, &AdObjectState::interstitial); }
bool InterstitialAd::is_loaded() const { return state_->loaded && !state_->destroyed; }
void InterstitialAd::show() { show_full_screen(*state_, &AdObjectState::interstitial); }
void InterstitialAd::destroy() { destroy_state(*state_); }
const std::string& InterstitialAd::ad_unit_id() const { return state_->ad_unit_id; }

// ---- rewarded ----

RewardedAd::RewardedAd(std::string ad_unit_id) : state_(make_state(AdKind::rewarded, std::move(ad_unit_id))) {
    state_->rewarded = this;
    record("call", "create", "rewarded", state_->ad_unit_id);
}

RewardedAd::~RewardedAd() {
    // Dropping a rewarded ad is not a destroy call; it only ends its events.
    release_state(state_);
}

void RewardedAd::load(const AdRequest& request) { start_load(*state_, request, &AdObjectState::rewarded); }
bool RewardedAd::is_loaded() const { return state_->loaded && !state_->destroyed; }
// Same path as an interstitial; the state's kind is what adds the countdown.
void RewardedAd::show() { show_full_screen(*state_, &AdObjectState::rewarded); }
void RewardedAd::destroy() { destroy_state(*state_); }
const std::string& RewardedAd::ad_unit_id() const { return state_->ad_unit_id; }

} // namespace adsdk
