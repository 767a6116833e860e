#pragma once
// One environment of the gameplay scene with its level templates, and one enemy wave.

#include <cstdint>
#include <vector>

#include "platform/engine/asset_path.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace render {
class Camera;
}

// One look of the sky a level can be played under (day, dusk, night): the sun, the ambient
// light, the fog and the sky's colour.
struct EnvironmentLighting {
    engine::Vec3 sunAngles{45, 30, 0}; // the sun's orientation, degrees
    engine::Color sunColor = engine::Color::white();
    float sunIntensity = 1.0f;
    engine::Color ambientColor{0.3f, 0.3f, 0.3f, 1.0f};
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    engine::Color skyColor{0.5f, 0.5f, 0.5f, 1.0f}; // the cameras' clear colour, the same as the fog
};

struct EnvironmentData {
    std::vector<engine::TemplateRef> arrayOfSpawnLevels; // element n - 1 for level n
    engine::Ref<engine::SceneObject> spawnPostion;       // where the template is placed
    std::int32_t RandomInt = 0; // written by the game at level start; the scene's value is ignored
    // The lighting of each level: levelLighting[n - 1] indexes lightings for level n; a level
    // past the list (or an index outside lightings) keeps the scene's own lighting.
    std::vector<EnvironmentLighting> lightings;
    std::vector<std::int32_t> levelLighting;
    engine::Ref<engine::SceneObject> sun;               // holds the scene's directional light
    std::vector<engine::Ref<render::Camera>> cameras;   // whose clear colour is the sky
};

// Puts the lighting of the level at `levelIndex` (0-based) in place: the sun's light and
// orientation, the scene's ambient and fog, the cameras' sky. Returns whether it did.
bool ApplyEnvironmentLighting(const EnvironmentData& environment, int levelIndex);

// One enemy appears at each of the wave's points.
struct Wave {
    std::vector<engine::Ref<engine::SceneObject>> deadSpawnPoints;
};
