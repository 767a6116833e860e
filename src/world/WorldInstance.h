#pragma once
// Puts a world template into the scene where its object stands, when the scene loads: the
// GamePlay scene and the WorldPreview scene hold one each, so the world lives in one file.

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"

class WorldInstance : public engine::Component {
public:
    engine::TemplateRef world; // {"template": "templates/gameplay_world.json"}

    void on_created() override;
};
