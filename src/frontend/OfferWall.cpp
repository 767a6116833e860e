/*
 * Counts points for rewarded videos and shows the total. ShowRewardedVideo starts a video, its
 * reward callback adds the points and hides the button, and OnRewardedVideoLoaded brings the
 * button back. The counter is static, so it outlives any one panel.
 */
#include "frontend/OfferWall.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

int OfferWall::counter = 0;

void OfferWall::on_frame() { ShowCounter(); }

void OfferWall::ShowRewardedVideo() {
    // The callback can run after the panel is gone; the reference then tests false and no points
    // are added.
    engine::Ref<OfferWall> wall(this);
    Quorvane::AdManager::ShowRewardBasedVideo([wall] {
        if (wall) wall->RewardedVideoCompleted();
    });
}

void OfferWall::RewardedVideoCompleted() {
    // Two completed videos take the counter from 0 to 10.
    counter += kPointsPerVideo;
    ShowCounter();
    if (offerWallButton) offerWallButton->set_active(false);
}

void OfferWall::OnRewardedVideoLoaded() {
    if (offerWallButton) offerWallButton->set_active(true);
}

void OfferWall::ShowCounter() {
    if (totalText) totalText->text = std::to_string(counter);
}

IRONCONVOY_COMPONENT(OfferWall) {
    type.field("EnabeOfferWall", &OfferWall::EnabeOfferWall)
        .field("offerWallButton", &OfferWall::offerWallButton)
        .field("totalText", &OfferWall::totalText)
        .method("ShowRewardedVideo", &OfferWall::ShowRewardedVideo)
        .method("RewardedVideoCompleted", &OfferWall::RewardedVideoCompleted)
        .method("OnRewardedVideoLoaded", &OfferWall::OnRewardedVideoLoaded);
}
