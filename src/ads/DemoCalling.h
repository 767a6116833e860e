#pragma once
// Buttons of the ad test scene: one per advertising operation, to try them by hand.

#include "platform/engine/component.h"

namespace engine {
class SceneObject;
}

class DemoCalling : public engine::Component {
  public:
    void ShowBanner();
    void ShowSmartBanner();
    void ShowAdoptiveBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void ChangeObjectActiveStatus(engine::SceneObject* obj);
    void CompletedMethod();
};
