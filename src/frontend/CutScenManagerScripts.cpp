#include "frontend/CutScenManagerScripts.h"

#include "ads/AdManager.h"
#include "core/Scenes.h"
#include "frontend/FullScreenAd.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/slider.h"

void CutScenManagerScripts::on_first_frame() { start_routine(PlayCutScene()); }

void CutScenManagerScripts::skip() { LeaveCutScene(); }

void CutScenManagerScripts::NExtSce() {
    // A gameplay scene that cannot load takes the loading picture away again, so the
    // player is not left before it (the UI says why); skip tries again.
    if (engine::current_engine().load_scene(SceneName(Scenes::GamePlay))) return;
    if (LoadingPanel) LoadingPanel->set_active(false);
    leaving_since_ = -1.0;
    if (LoadingBar) LoadingBar->set_value(0.0f);
}

engine::Routine CutScenManagerScripts::PlayCutScene() {
    // The loading panel before this scene may have raised an interstitial: the story's
    // clock starts once the player can see the story.
    co_await engine::wait_while(FullScreenAdUp);
    co_await engine::wait_real_seconds(kCutSceneSeconds);
    LeaveCutScene();
}

void CutScenManagerScripts::on_frame() {
    // The bar of the loading picture shows the wait before the load, as the menus' do.
    if (leaving_since_ < 0.0 || !LoadingBar) return;
    const double waited = engine::time().time() - leaving_since_;
    LoadingBar->set_value(engine::clamp01(static_cast<float>(waited / kLoadDelaySeconds)));
}

void CutScenManagerScripts::LeaveCutScene() {
    if (LoadingPanel) LoadingPanel->set_active(true);
    if (leaving_since_ < 0.0) leaving_since_ = engine::time().time();
    Quorvane::AdManager::ShowInterstitial();
    invoke("NExtSce", kLoadDelaySeconds);
}

IRONCONVOY_COMPONENT(CutScenManagerScripts) {
    type.field("LoadingPanel", &CutScenManagerScripts::LoadingPanel)
        .field("LoadingBar", &CutScenManagerScripts::LoadingBar)
        .method("skip", &CutScenManagerScripts::skip)
        .method("NExtSce", &CutScenManagerScripts::NExtSce);
}
