#pragma once
// One rewarded video slot. The caller's reward handler runs from the reward event only;
// a video closed early, one that fails to show or none at all never calls it.

#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/ads_sdk.h"

namespace Quorvane {

class RewardedVideoObject {
  public:
    std::string advertisementID;
    std::unique_ptr<adsdk::RewardedAd> rewardBasedVideo;
    std::function<void()> receivedAction; // the handler of the last show; the next show replaces it
    int rewardedAdCounter = 0;            // failed loads and failed shows alike
    static constexpr int rewardedAdMaxCount = 5;

    void SetAdvertisementIDTo(const std::string& id);
    adsdk::AdRequest CreateAdRequest() const;
    void RequestRewardBasedVideo();
    bool IsLoaded() const;
    void Show(std::function<void()> _action);

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const adsdk::LoadError& error);
    void HandleRewardedAdFailedToShow(const adsdk::AdError& error);
    void HandleUserEarnedReward(const adsdk::Reward& reward);

  private:
    // A new request drops the current video without destroying it: the one on screen may
    // still be closing. It lives until the request after.
    std::unique_ptr<adsdk::RewardedAd> droppedVideo_;
};

} // namespace Quorvane
