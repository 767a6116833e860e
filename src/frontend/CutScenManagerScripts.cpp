#include "frontend/CutScenManagerScripts.h"

#include "ads/AdManager.h"
#include "core/Scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void CutScenManagerScripts::on_first_frame() { start_routine(PlayCutScene()); }

void CutScenManagerScripts::skip() { LeaveCutScene(); }

void CutScenManagerScripts::NExtSce() { engine::current_engine().load_scene(SceneName(Scenes::GamePlay)); }

engine::Routine CutScenManagerScripts::PlayCutScene() {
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
