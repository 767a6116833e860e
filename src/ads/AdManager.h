#pragma once
// The game's only way to the advertising SDK. One instance lives on an object of the first
// scene and survives scene loads; everything else calls the statics, so nobody holds it.
// Show, hide and availability calls never block and never fail towards the caller: with
// nothing loaded they do nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/BannerAdType.h"
#include "ads/BannerData.h"
#include "ads/SlotList.h"
#include "platform/adsdk/ads_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace Quorvane {

class BannerObject;
class InterstitialObject;
class RewardedVideoObject;

class AdManager : public engine::Component {
  public:
    AdManager();
    ~AdManager() override;

    // ---- scene configuration ----
    bool isAutoInitialize = true;
    std::string android_AppID;
    std::vector<BannerData> Android_arrayOfBannerID;
    std::vector<std::string> Android_arrayOfInterstitialID;
    std::vector<std::string> Android_arrayOfRewardedVideoID;
    // Kept for an iOS build; this build never reads them.
    std::string iOS_AppID;
    std::vector<BannerData> iOS_arrayOfBannerID;
    std::vector<std::string> iOS_arrayOfInterstitialID;
    std::vector<std::string> iOS_arrayOfRewardedVideoID;

    // ---- process-wide state ----
    static engine::Ref<AdManager> instance;
    static bool IS_DEBUG_ALLOWED; // every advertising log line; nothing in the game sets it
    static bool isAdInit;
    // True from the start of SDK initialisation until its completion: a second start while
    // the first is under way would build every slot twice when both complete.
    static bool isAdInitPending;
    // True while a start waits for the player's privacy answer: nothing reaches the SDK (no
    // configuration, consent, initialisation or request) before "GDPR" has been written.
    static bool isWaitingForConsent;
    static std::string appID;
    static std::vector<BannerData> arrayOfBannerID;
    static std::vector<std::string> arrayOfInterstitialID;
    static std::vector<std::string> arrayOfRewardedVideoID;
    // Slots live for the process; slot k of the banners belongs to arrayOfBannerID[k].
    static SlotList<BannerObject> arrayOfBanners;
    static SlotList<InterstitialObject> arrayOfInititials;
    static SlotList<RewardedVideoObject> arrayOfRewardedVideo;

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

    // Starts the SDK once the player has answered the privacy question; asked before that,
    // it remembers the start and makes it when the answer is written.
    static void Initialize();
    // Whether the player has answered the privacy question ("GDPR" written at all).
    static bool HasConsentAnswer();
    static bool IsInitialized();
    static bool IsGDPRConsentGiven();
    static void SetGDPRConsent(int _val);

    // Runs `action` once after `delayTime` seconds of game time (stands still while paused).
    void CallAfterDelay(std::function<void()> action, int delayTime);
    engine::Routine callAfter(std::function<void()> action, int delayTime);

    // ---- banners ----
    static void SetupBanners();
    static bool IsBannerAvailable(BannerAdType bannerAdType);
    static void ShowBanner(BannerAdPosition bannerAdPosition);
    static void ShowBanner(BannerAdType bannerAdType, BannerAdPosition bannerAdPosition);
    static void ShowBanner(BannerAdType bannerAdType, engine::Vec2 customPosition);
    static void ShowBanner(BannerAdType bannerAdType, const adsdk::AdSize& adSize,
                           engine::Vec2 customPosition);
    static void HideBanner();
    static void HideBanner(BannerAdType bannerAdType);

    // ---- interstitials and rewarded videos ----
    static void RequestInterstitialAds();
    static bool isInterstitialAvailable();
    static void ShowInterstitial();
    static void RequestRewardBasedVideoAds();
    static bool isRewardedVideoAvailable();
    static void ShowRewardBasedVideo(std::function<void()> rc);

    // ---- rules every slot shares ----
    // Plain with consent; otherwise asks for non-personalised ads and restricted processing.
    static adsdk::AdRequest CreateAdRequest();
    // After a failed load or show: repeats `request` in 10 s while `counter` allows.
    static void RetryLater(int& counter, int maxCount, std::function<void()> request);
    // Writes `text` only while IS_DEBUG_ALLOWED.
    static void DebugLog(std::string_view text);

    // Back to a fresh process: no instance, no slots, not initialised (tests).
    static void ResetForTests();

  private:
    static void HandleInitializationComplete(const adsdk::InitializationStatus& status);
    // The slot of the first configuration entry of that type, if it exists yet.
    static BannerObject* BannerSlotFor(BannerAdType bannerAdType);
    static BannerObject* FirstStripBannerSlot(bool& entryFound);
};

} // namespace Quorvane
