#include "frontend/CutScenManagerScripts.h"

#include "ads/AdManager.h"
#include "core/Scenes.h"
#include "frontend/FullScreenAd.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void CutScenManagerScripts::on_first_frame() { start_routine(PlayCutScene()); }

void CutScenManagerScripts::skip() { LeaveCutScene(); }

void CutScenManagerScripts::NExtSce() {
    // A gameplay scene that cannot load takes the loading picture away again, so the
    // player is not left before it (the UI says why); skip tries again.
    if (!engine::current_engine().load_scene(SceneName(Scenes::GamePlay)) && LoadingPanel)
        LoadingPanel->set_active(false);
}

engine::Routine CutScenManagerScripts::PlayCutScene() {
    // The loading panel before this scene may have raised an interstitial: the story's
    // clock starts once the player can see the story.
    co_await engine::wait_while(FullScreenAdUp);
    co_await engine::wait_real_seconds(kCutSceneSeconds);
    LeaveCutScene();
}

void CutScenManagerScripts::LeaveCutScene() {
    if (LoadingPanel) LoadingPanel->set_active(true);
    Quorvane::AdManager::ShowInterstitial();
    invoke("NExtSce", kLoadDelaySeconds);
}

IRONCONVOY_COMPONENT(CutScenManagerScripts) {
    type.field("LoadingPanel", &CutScenManagerScripts::LoadingPanel)
        .method("skip", &CutScenManagerScripts::skip)
        .method("NExtSce", &CutScenManagerScripts::NExtSce);
}
