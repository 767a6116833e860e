#pragma once
// One entry of the gun list in gun selection: what the info area shows for it and how
// much progress it needs before it can be played.

#include <string>

#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Image;
}

struct PlayerAttributes {
    std::string Name;
    std::string Info;                          // one line for the info text
    engine::Ref<ui::Image> imgInfo;            // its sprite is shown in the info image
    engine::Ref<engine::SceneObject> PlayerObject; // active only while this entry is shown
    int Range = 0;     // 0..100
    int Accurracy = 0; // 0..100
    int Damage = 0;    // 0..100
    bool Locked = false;   // set by the controller: the save record's Level is too low
    int LevelRequired = 0; // save record Level needed to play with it
};
