#pragma once
// An older spawner's configuration, kept because level templates still carry it: enemy
// templates, their spawn points and the player's. Nothing in the game runs it.

#include <vector>

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class EnemisSpawn : public engine::Component {
public:
    std::vector<engine::TemplateRef> spawnenemies;
    std::vector<engine::Ref<engine::SceneObject>> enemyspawnpoints;
    engine::Ref<engine::SceneObject> playerspawn;
};
