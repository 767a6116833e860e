#pragma once
// One environment of the gameplay scene with its level templates, and one enemy wave.

#include <cstdint>
#include <vector>

#include "platform/engine/asset_path.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

struct EnvironmentData {
    std::vector<engine::TemplateRef> arrayOfSpawnLevels; // element n - 1 for level n
    engine::Ref<engine::SceneObject> spawnPostion;       // where the template is placed
    std::int32_t RandomInt = 0; // written by the game at level start; the scene's value is ignored
};

// One enemy appears at each of the wave's points.
struct Wave {
    std::vector<engine::Ref<engine::SceneObject>> deadSpawnPoints;
};
