/*
 * Passes parameterless calls on to AdManager's static functions and holds no ad state of its own.
 * The three banner methods differ only in the type they pass, and all ask for the top position.
 * The rewarded video is the one call with an answer: its callback comes back to CompletedMethod,
 * which writes a log line.
 */
#include "ads/DemoCalling.h"

#include "ads/AdManager.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

using Quorvane::AdManager;
using Quorvane::BannerAdPosition;
using Quorvane::BannerAdType;

void DemoCalling::ShowBanner() {
    AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP);
}

void DemoCalling::ShowSmartBanner() {
    AdManager::ShowBanner(BannerAdType::SMARTBANNER, BannerAdPosition::TOP);
}

void DemoCalling::ShowAdoptiveBanner() {
    AdManager::ShowBanner(BannerAdType::ADOPTIVEBANNER, BannerAdPosition::TOP);
}

void DemoCalling::HideBanner() {
    AdManager::HideBanner();
}

void DemoCalling::ShowInterstitial() {
    AdManager::ShowInterstitial();
}

void DemoCalling::ShowRewardBasedVideo() {
    // The reward may come after this scene is gone; then there is nobody to tell.
    engine::Ref<DemoCalling> self(this);
    AdManager::ShowRewardBasedVideo([self] {
        if (DemoCalling* demo = self.get()) demo->CompletedMethod();
    });
}

// Flips the object's own flag, so a second call undoes the first; a null obj is ignored.
void DemoCalling::ChangeObjectActiveStatus(engine::SceneObject* obj) {
    if (obj) obj->set_active(!obj->active_self());
}

void DemoCalling::CompletedMethod() {
    engine::log_info("Rewarded Complete.");
}

// The strings are separate from the C++ names: renaming a method leaves its registered name as it
// was.
IRONCONVOY_COMPONENT(DemoCalling) {
    type.method("ShowBanner", &DemoCalling::ShowBanner)
        .method("ShowSmartBanner", &DemoCalling::ShowSmartBanner)
        .method("ShowAdoptiveBanner", &DemoCalling::ShowAdoptiveBanner)
        .method("HideBanner", &DemoCalling::HideBanner)
        .method("ShowInterstitial", &DemoCalling::ShowInterstitial)
        .method("ShowRewardBasedVideo", &DemoCalling::ShowRewardBasedVideo)
        .method("ChangeObjectActiveStatus", &DemoCalling::ChangeObjectActiveStatus)
        .method("CompletedMethod", &DemoCalling::CompletedMethod);
}
