#pragma once
// A small points panel: each rewarded video watched through it adds 5 points for this
// run of the game (nothing is saved).

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}

class OfferWall : public engine::Component {
public:
    static constexpr int kPointsPerVideo = 5;
    static int counter; // points this process; starts at 0

    bool EnabeOfferWall = false; // the scene's switch; kept for the scene, nothing reads it
    engine::Ref<engine::SceneObject> offerWallButton;
    engine::Ref<ui::Text> totalText;

    void on_frame() override;

    void ShowRewardedVideo();
    void RewardedVideoCompleted();
    void OnRewardedVideoLoaded();

private:
    void ShowCounter();
};
