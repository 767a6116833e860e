/*
 * Runs the cycle of a rewarded video: request, show, reward, next request. Show stores the
 * caller's handler, the reward event runs it and then requests a new video. Failed loads and
 * failed shows go through AdManager::RetryLater with one shared counter, which a successful load
 * sets back to zero.
 */
#include "ads/RewardedVideoObject.h"

#include <utility>

#include "ads/AdManager.h"

namespace Quorvane {

void RewardedVideoObject::SetAdvertisementIDTo(const std::string& id) {
    advertisementID = id;
}

adsdk::AdRequest RewardedVideoObject::CreateAdRequest() const {
    return AdManager::CreateAdRequest();
}

void RewardedVideoObject::RequestRewardBasedVideo() {
    // HandleUserEarnedReward gets here from inside the current ad's own callback, so assigning
    // straight over the pointer would destroy that ad while it is still calling. Moved instead, ad
    // 1 survives request 2 and is destroyed by request 3, when ad 2 takes its place here. On the
    // first request a null pointer is moved, which does nothing.
    droppedVideo_ = std::move(rewardBasedVideo);
    rewardBasedVideo = std::make_unique<adsdk::RewardedAd>(advertisementID);
    rewardBasedVideo->on_loaded = [this] { HandleRewardedAdLoaded(); };
    rewardBasedVideo->on_failed_to_load = [this](const adsdk::LoadError& error) {
        HandleRewardedAdFailedToLoad(error);
    };
    rewardBasedVideo->on_failed_to_show = [this](const adsdk::AdError& error) {
        HandleRewardedAdFailedToShow(error);
    };
    rewardBasedVideo->on_reward_earned = [this](const adsdk::Reward& reward) {
        HandleUserEarnedReward(reward);
    };
    rewardBasedVideo->load(CreateAdRequest());
}

bool RewardedVideoObject::IsLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->is_loaded();
}

void RewardedVideoObject::Show(std::function<void()> _action) {
    // Returns before the handler is stored, so a refused show leaves the previous handler in
    // place.
    if (!IsLoaded()) return;
    receivedAction = std::move(_action);
    rewardBasedVideo->show();
}

void RewardedVideoObject::HandleRewardedAdLoaded() {
    rewardedAdCounter = 0;
    AdManager::DebugLog("HandleRewardedAdLoaded event received");
}

void RewardedVideoObject::HandleRewardedAdFailedToLoad(const adsdk::LoadError& error) {
    AdManager::RetryLater(rewardedAdCounter, rewardedAdMaxCount,
                          [this] { RequestRewardBasedVideo(); });
    AdManager::DebugLog("HandleRewardedAdFailedToLoad event received with message: " +
                        error.to_string());
    AdManager::DebugLog("Load error string: " + error.message);
    AdManager::DebugLog("Response info: " + error.response_info);
}

void RewardedVideoObject::HandleRewardedAdFailedToShow(const adsdk::AdError& error) {
    AdManager::RetryLater(rewardedAdCounter, rewardedAdMaxCount,
                          [this] { RequestRewardBasedVideo(); });
    AdManager::DebugLog("HandleRewardedAdFailedToShow event received with message: " +
                        error.to_string());
}

void RewardedVideoObject::HandleUserEarnedReward(const adsdk::Reward& reward) {
    // The check is needed because Show accepts an empty function, and calling one throws.
    if (receivedAction) receivedAction();
    RequestRewardBasedVideo();
    AdManager::DebugLog("HandleRewardedAdRewarded event received for " +
                        std::to_string(reward.amount) + " " + reward.type);
}

} // namespace Quorvane
