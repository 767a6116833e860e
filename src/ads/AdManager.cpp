/*
 * Waits for the player's privacy answer, starts the advertising SDK once, builds one slot per
 * configured ad unit and chooses the slot that serves a show or hide call. on_created copies the
 * scene's Android settings into statics, Initialize passes the consent on and starts the SDK, and
 * HandleInitializationComplete fills the three slot lists from those statics. Until then the lists
 * are empty, so a show call finds no slot and at most starts the SDK. Three static flags mark the
 * stages: waiting for consent, pending, initialised. Delayed retries need the live instance,
 * because the wait runs as a routine on that component.
 */
#include "ads/AdManager.h"

#include <utility>

#include "ads/BannerObject.h"
#include "ads/InterstitialObject.h"
#include "ads/RewardedVideoObject.h"
#include "core/PreferenceKeys.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace Quorvane {

namespace {
constexpr int kRetryDelaySeconds = 10;
}

engine::Ref<AdManager> AdManager::instance;
bool AdManager::IS_DEBUG_ALLOWED = false;
bool AdManager::isAdInit = false;
bool AdManager::isAdInitPending = false;
bool AdManager::isWaitingForConsent = false;
std::string AdManager::appID;
std::vector<BannerData> AdManager::arrayOfBannerID;
std::vector<std::string> AdManager::arrayOfInterstitialID;
std::vector<std::string> AdManager::arrayOfRewardedVideoID;
// The slot headers are included above because destroying a slot needs its complete type;
// AdManager.h only forward-declares the three classes.
SlotList<BannerObject> AdManager::arrayOfBanners;
SlotList<InterstitialObject> AdManager::arrayOfInititials;
SlotList<RewardedVideoObject> AdManager::arrayOfRewardedVideo;

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::on_created() {
    if (instance && instance.get() != this) {
        // The first manager's configuration wins for the whole process.
        object().destroy();
        // Returning here leaves the statics below untouched, so a duplicate in a later scene
        // cannot replace ids that existing slots were built from.
        return;
    }
    instance = this;
    engine::Engine& engine = engine::current_engine();
    // An object that already lives in the persistent scene needs no second move.
    if (&object().scene() != &engine.persistent_scene()) engine.keep_across_loads(object());
    appID = android_AppID;
    arrayOfBannerID = Android_arrayOfBannerID;
    arrayOfInterstitialID = Android_arrayOfInterstitialID;
    arrayOfRewardedVideoID = Android_arrayOfRewardedVideoID;
}

void AdManager::on_first_frame() {
    device::set_sleep_timeout(device::never_sleep);
    device::screen().target_frame_rate = device::screen().refresh_rate;
    // With isAutoInitialize off, the first show, hide or IsBannerAvailable call starts the SDK
    // instead, since each of them calls Initialize while isAdInit is false.
    if (isAutoInitialize) Initialize();
}

void AdManager::on_frame() {
    // The answer normally comes through SetGDPRConsent; a key written another way (a
    // restored store, an automation script) starts the waiting SDK here.
    if (isWaitingForConsent && HasConsentAnswer()) Initialize();
}

// Tests that the key exists, not its value: a stored 0 is an answer too and lets the SDK start,
// with consent refused.
bool AdManager::HasConsentAnswer() { return PreferenceKeys::HasKey(PreferenceKeys::GDPR); }

void AdManager::Initialize() {
    // Show and hide calls come here again and again before completion; this guard makes the
    // repeats harmless.
    if (isAdInit || isAdInitPending) return;
    if (!HasConsentAnswer()) {
        // Logged only on the change to waiting, or each show call made before the answer would
        // repeat the line.
        if (!isWaitingForConsent) engine::log_info("Ads wait for the player's privacy answer");
        isWaitingForConsent = true;
        return;
    }
    isWaitingForConsent = false;
    // Set before Sdk::initialize, so that a completion arriving inside that call clears it for
    // good; set afterwards, it would stay true.
    isAdInitPending = true;
    adsdk::RequestConfiguration configuration;
    configuration.same_app_key = true;
    adsdk::Sdk::set_request_configuration(configuration);

    // Consent goes to the adapters before the SDK is initialised, so they already hold the
    // player's choice when initialisation begins.
    if (IsGDPRConsentGiven()) {
        adsdk::ConsentAdapter::set_consent(true);
    } else {
        adsdk::ConsentAdapter::set_consent(false);
        adsdk::DataUseAdapter::set_data_use_consent(adsdk::DataUseConsent::non_behavioural);
    }

    // Built on the first pass and static, so the function object outlives this call.
    static const std::function<void(const adsdk::InitializationStatus&)> completion =
        &AdManager::HandleInitializationComplete;
    adsdk::Sdk::initialize(completion);
}

void AdManager::HandleInitializationComplete(const adsdk::InitializationStatus& status) {
    if (isAdInit) return; // slots exist already
    isAdInitPending = false;
    isAdInit = true;
    // Only the ready and not_ready states are logged; an adapter in another state passes silently,
    // and none of them holds back the slots below.
    for (const auto& [name, adapter] : status.adapters) {
        if (adapter.state == adsdk::AdapterState::not_ready)
            DebugLog("Adapter: " + name + " not ready.");
        else if (adapter.state == adsdk::AdapterState::ready)
            DebugLog("Adapter: " + name + " is initialized.");
    }
    SetupBanners();
    RequestInterstitialAds();
    RequestRewardBasedVideoAds();
    DebugLog("Advertising SDK initialized.");
}

bool AdManager::IsInitialized() {
    return isAdInit;
}

bool AdManager::IsGDPRConsentGiven() {
    // Only the exact value 1 is consent; a stored 0 or 2 counts as a refusal.
    return PreferenceKeys::GetInt(PreferenceKeys::GDPR) == 1;
}

void AdManager::SetGDPRConsent(int _val) {
    // Read before the write, to compare the old answer with the new one. Going from 1 to 0 reloads
    // the banners; going from 0 to 2 does not, since both mean no consent.
    const bool before = IsGDPRConsentGiven();
    PreferenceKeys::SetInt(PreferenceKeys::GDPR, _val);
    // A banner keeps the ad it was loaded with; one on screen must not go on saying
    // "personalised" after the player said no. Full-screen ads are requested again after
    // each showing, so they follow at their next request.
    if (isAdInit && before != IsGDPRConsentGiven())
        for (auto& slot : arrayOfBanners) slot->ReloadForConsent();
    if (isWaitingForConsent) Initialize(); // the first answer lets the waiting start go on
}

void AdManager::CallAfterDelay(std::function<void()> action, int delayTime) {
    start_routine(callAfter(std::move(action), delayTime));
}

// The function is taken by value so that the coroutine frame owns it during the wait; a reference
// would dangle once CallAfterDelay has returned.
engine::Routine AdManager::callAfter(std::function<void()> action, int delayTime) {
    co_await engine::wait_seconds(static_cast<float>(delayTime));
    action();
}

adsdk::AdRequest AdManager::CreateAdRequest() {
    adsdk::AdRequest request;
    // Evaluated for each request, so a changed answer takes effect at the next request without
    // rebuilding the slot.
    if (!IsGDPRConsentGiven()) request.add_extra("npa", "1").add_extra("rdp", "1");
    return request;
}

void AdManager::RetryLater(int& counter, int maxCount, std::function<void()> request) {
    // The counter is compared before it is raised. Starting at 0 with maxCount 5, the values 0 to
    // 5 pass, which gives six retries 10 s apart at the least; the seventh call finds 6 and
    // returns.
    if (counter > maxCount) return;
    // Without a live manager there is nobody to wait on; the slot stays empty.
    if (AdManager* manager = instance.get())
        manager->CallAfterDelay(std::move(request), kRetryDelaySeconds);
    // Counts the attempt even when there was no manager to schedule it.
    ++counter;
}

void AdManager::DebugLog(std::string_view text) {
    if (IS_DEBUG_ALLOWED) engine::log_info(text);
}

// ---- banners ----

void AdManager::SetupBanners() {
    // One slot is added per entry, in entry order and whatever its request does; the lookups below
    // rely on slot i belonging to entry i.
    for (const BannerData& entry : arrayOfBannerID) {
        auto slot = std::make_unique<BannerObject>();
        slot->SetAdvertisementIDTo(entry.bannerId, entry.bannerAdType);
        slot->RequestBanner();
        arrayOfBanners.push_back(std::move(slot));
    }
}

// The first entry of the type decides. With BANNER, LEADERBOARD, BANNER configured, asking for
// BANNER gives slot 0. A null result means either no such entry or no slot for it yet.
BannerObject* AdManager::BannerSlotFor(BannerAdType bannerAdType) {
    // Entries, not slots, are searched: a re-typed slot keeps its entry's type here.
    for (std::size_t i = 0; i < arrayOfBannerID.size(); ++i)
        if (arrayOfBannerID[i].bannerAdType == bannerAdType)
            return i < arrayOfBanners.size() ? arrayOfBanners[i].get() : nullptr;
    return nullptr;
}

// entryFound separates the two null results: false when no strip is configured, true when one is
// but its slot has not been built. Only the first strip entry is considered, loaded or not.
BannerObject* AdManager::FirstStripBannerSlot(bool& entryFound) {
    entryFound = false;
    for (std::size_t i = 0; i < arrayOfBannerID.size(); ++i)
        if (IsStripBannerType(arrayOfBannerID[i].bannerAdType)) {
            entryFound = true;
            return i < arrayOfBanners.size() ? arrayOfBanners[i].get() : nullptr;
        }
    return nullptr;
}

bool AdManager::IsBannerAvailable(BannerAdType bannerAdType) {
    if (!isAdInit) Initialize();
    // Looks at every entry of the type, so one loaded slot among several is enough. Both sizes
    // bound the index because entries exist before their slots do.
    for (std::size_t i = 0; i < arrayOfBannerID.size() && i < arrayOfBanners.size(); ++i)
        if (arrayOfBannerID[i].bannerAdType == bannerAdType && arrayOfBanners[i]->IsLoaded())
            return true;
    return false;
}

void AdManager::ShowBanner(BannerAdPosition bannerAdPosition) {
    if (!isAdInit) Initialize();
    bool entryFound = false;
    BannerObject* slot = FirstStripBannerSlot(entryFound);
    if (!entryFound) {
        DebugLog("Not A single Banner Ad Loaded Yet!");
        return;
    }
    // The slot is null while the SDK is still starting; the call is then dropped, not remembered.
    if (slot && slot->IsLoaded()) slot->Show(bannerAdPosition);
}

// Tries the type's own slot first. If the type is not configured at all, the first strip slot is
// borrowed and shown as that type: with only BANNER configured, a LEADERBOARD request goes to the
// BANNER slot.
void AdManager::ShowBanner(BannerAdType bannerAdType, BannerAdPosition bannerAdPosition) {
    if (!isAdInit) Initialize();
    if (BannerObject* slot = BannerSlotFor(bannerAdType)) {
        if (slot->IsLoaded())
            slot->Show(bannerAdPosition);
        else
            slot->Show(bannerAdType, bannerAdPosition); // shown while it loads
        return;
    }
    bool entryFound = false;
    // BannerSlotFor returned null for one of two reasons; this loop tells them apart, so a
    // configured type that is still starting does not take over the strip slot.
    for (const BannerData& entry : arrayOfBannerID)
        if (entry.bannerAdType == bannerAdType) entryFound = true; // an entry without a slot yet
    if (entryFound) return;
    if (BannerObject* strip = FirstStripBannerSlot(entryFound))
        strip->Show(bannerAdType, bannerAdPosition);
}

void AdManager::ShowBanner(BannerAdType bannerAdType, engine::Vec2 customPosition) {
    if (!isAdInit) Initialize();
    BannerObject* slot = BannerSlotFor(bannerAdType);
    if (slot && slot->IsLoaded()) slot->Show(customPosition);
}

void AdManager::ShowBanner(BannerAdType bannerAdType, const adsdk::AdSize& adSize,
                           engine::Vec2 customPosition) {
    if (!isAdInit) Initialize();
    // Unlike the overload without a size, this one does not ask for a loaded slot; the slot gets
    // the new size either way.
    if (BannerObject* slot = BannerSlotFor(bannerAdType)) slot->Show(adSize, customPosition);
}

void AdManager::HideBanner() {
    if (!isAdInit) Initialize();
    for (auto& slot : arrayOfBanners)
        if (slot->IsShowing()) slot->Hide();
}

void AdManager::HideBanner(BannerAdType bannerAdType) {
    if (!isAdInit) Initialize();
    BannerObject* slot = BannerSlotFor(bannerAdType);
    if (slot && slot->IsShowing()) slot->Hide();
}

// ---- interstitials and rewarded videos ----

void AdManager::RequestInterstitialAds() {
    for (const std::string& id : arrayOfInterstitialID) {
        auto slot = std::make_unique<InterstitialObject>();
        slot->SetAdvertisementIDTo(id);
        slot->RequestInterstitial();
        arrayOfInititials.push_back(std::move(slot));
    }
}

bool AdManager::isInterstitialAvailable() {
    // Only reports; unlike IsBannerAvailable it does not start the SDK.
    for (auto& slot : arrayOfInititials)
        if (slot->IsLoaded()) return true;
    return false;
}

void AdManager::ShowInterstitial() {
    if (!isAdInit) Initialize();
    // Slots are tried in the order their ids are configured, so an earlier id takes precedence
    // whenever it is loaded.
    for (auto& slot : arrayOfInititials)
        if (slot->IsLoaded()) {
            slot->Show();
            return;
        }
    DebugLog("Not A single Interstitial Ad Loaded Yet!");
}

void AdManager::RequestRewardBasedVideoAds() {
    for (const std::string& id : arrayOfRewardedVideoID) {
        auto slot = std::make_unique<RewardedVideoObject>();
        slot->SetAdvertisementIDTo(id);
        slot->RequestRewardBasedVideo();
        arrayOfRewardedVideo.push_back(std::move(slot));
    }
}

bool AdManager::isRewardedVideoAvailable() {
    for (auto& slot : arrayOfRewardedVideo)
        if (slot->IsLoaded()) return true;
    return false;
}

void AdManager::ShowRewardBasedVideo(std::function<void()> rc) {
    if (!isAdInit) Initialize();
    for (auto& slot : arrayOfRewardedVideo)
        if (slot->IsLoaded()) {
            // Moving rc is fine inside the loop because the return follows at once. With nothing
            // loaded, rc is discarded without being called.
            slot->Show(std::move(rc));
            return;
        }
    DebugLog("Not A single rewarded video Ad Loaded Yet!");
}

void AdManager::ResetForTests() {
    instance.reset();
    IS_DEBUG_ALLOWED = false;
    isAdInit = false;
    isAdInitPending = false;
    isWaitingForConsent = false;
    appID.clear();
    arrayOfBannerID.clear();
    arrayOfInterstitialID.clear();
    arrayOfRewardedVideoID.clear();
    // clear() destroys the slots, unlike the list's own destructor, which keeps them alive at
    // process exit.
    arrayOfBanners.clear();
    arrayOfInititials.clear();
    arrayOfRewardedVideo.clear();
}

IRONCONVOY_COMPONENT(AdManager) {
    type.field("isAutoInitialize", &AdManager::isAutoInitialize)
        .field("android_AppID", &AdManager::android_AppID)
        .field("Android_arrayOfBannerID", &AdManager::Android_arrayOfBannerID)
        .field("Android_arrayOfInterstitialID", &AdManager::Android_arrayOfInterstitialID)
        .field("Android_arrayOfRewardedVideoID", &AdManager::Android_arrayOfRewardedVideoID)
        .field("iOS_AppID", &AdManager::iOS_AppID)
        .field("iOS_arrayOfBannerID", &AdManager::iOS_arrayOfBannerID)
        .field("iOS_arrayOfInterstitialID", &AdManager::iOS_arrayOfInterstitialID)
        .field("iOS_arrayOfRewardedVideoID", &AdManager::iOS_arrayOfRewardedVideoID);
}

} // namespace Quorvane
