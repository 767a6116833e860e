#pragma once
// Runs the cut scene: after 52 s of real time, or at once when skipped, it shows the
// loading picture, asks for an interstitial and loads the gameplay scene 4 s later. The
// 52 s start once no full-screen ad covers the screen (one asked for by the loading panel
// that led here would otherwise hide the story while it ran on beneath).
// Every skip (and the 52-s mark) repeats the leaving steps; the first load to fire
// replaces the scene and drops the rest with it.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Slider;
}

class CutScenManagerScripts : public engine::Component {
public:
    // Real seconds: the story plays on even if something froze game time.
    static constexpr float kCutSceneSeconds = 52.0f;
    // Scaled seconds between the loading picture and the load.
    static constexpr float kLoadDelaySeconds = 4.0f;

    engine::Ref<engine::SceneObject> LoadingPanel; // the loading picture, inactive until leaving
    engine::Ref<ui::Slider> LoadingBar;             // optional: fills over the delay before the load

    void on_first_frame() override;
    void on_frame() override;
    void skip();    // the skip button
    void NExtSce(); // loads "GamePlay" (a named delayed call)

private:
    engine::Routine PlayCutScene();
    void LeaveCutScene();

    double leaving_since_ = -1.0; // scaled clock at the first leaving; < 0 before
};
