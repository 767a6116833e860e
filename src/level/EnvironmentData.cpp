/*
 * Puts one of an environment's stored looks on the running scene and registers the environment and
 * wave records with reflection. The lookup takes two steps: the level index picks a number from
 * levelLighting, and that number picks an entry of lightings. Nothing is written until both steps
 * have succeeded, so a refused call leaves the scene's own lighting as it was.
 */
#include "level/EnvironmentData.h"

#include <cstddef>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

IRONCONVOY_RECORD(EnvironmentLighting) {
    type.field("sunAngles", &EnvironmentLighting::sunAngles)
        .field("sunColor", &EnvironmentLighting::sunColor)
        .field("sunIntensity", &EnvironmentLighting::sunIntensity)
        .field("ambientColor", &EnvironmentLighting::ambientColor)
        .field("fogColor", &EnvironmentLighting::fogColor)
        .field("fogStart", &EnvironmentLighting::fogStart)
        .field("fogEnd", &EnvironmentLighting::fogEnd)
        .field("skyColor", &EnvironmentLighting::skyColor);
}

IRONCONVOY_RECORD(EnvironmentData) {
    type.field("arrayOfSpawnLevels", &EnvironmentData::arrayOfSpawnLevels)
        .field("spawnPostion", &EnvironmentData::spawnPostion)
        .field("RandomInt", &EnvironmentData::RandomInt)
        .field("lightings", &EnvironmentData::lightings)
        .field("levelLighting", &EnvironmentData::levelLighting)
        .field("sun", &EnvironmentData::sun)
        .field("cameras", &EnvironmentData::cameras);
}

bool ApplyEnvironmentLighting(const EnvironmentData& environment, int levelIndex) {
    // A level past the list is a normal case and returns without a log line. The negative test
    // must precede the cast to size_t, which would turn -1 into a huge index.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(environment.levelLighting.size())) return false;
    const int which = environment.levelLighting[static_cast<std::size_t>(levelIndex)];
    // With levelLighting {0, 2} and two lightings, levelIndex 1 gives 2, which is out of range;
    // the log then names level 2, since the message counts levels from 1.
    if (which < 0 || which >= static_cast<int>(environment.lightings.size())) {
        engine::log_error("Lighting " + std::to_string(which) + " of level " + std::to_string(levelIndex + 1) +
                          " has not been defined in the inspector !");
        return false;
    }
    const EnvironmentLighting& look = environment.lightings[static_cast<std::size_t>(which)];
    // The sun is optional, and so is its Light: an object without one is still turned.
    if (engine::SceneObject* sun = environment.sun.get()) {
        sun->transform().set_euler_angles(look.sunAngles);
        if (auto* light = sun->get_component<render::Light>()) {
            light->color = look.sunColor;
            light->intensity = look.sunIntensity;
        }
    }
    render::RenderSettings& settings = render::RenderSettings::current();
    settings.ambient_color = look.ambientColor;
    // Fog is switched on and set to linear here because the start and end distances below only
    // count in that mode.
    settings.fog = true;
    settings.fog_mode = render::FogMode::Linear;
    settings.fog_color = look.fogColor;
    settings.fog_start = look.fogStart;
    settings.fog_end = look.fogEnd;
    for (const engine::Ref<render::Camera>& camera : environment.cameras)
        if (render::Camera* c = camera.get()) c->background_color = look.skyColor;
    return true;
}

IRONCONVOY_RECORD(Wave) { type.field("deadSpawnPoints", &Wave::deadSpawnPoints); }
