#pragma once
// One shot of the cut scene, as the scene file describes it: where the camera stands and
// looks (and where it drifts to), the caption under the picture, which actors are on
// screen and which of them move while the shot runs.

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

// An actor walking, driving or flying in a straight line over the whole shot.
struct CutSceneMove {
    engine::Ref<engine::SceneObject> actor;
    engine::Vec3 from;       // world position at the shot's start (metres)
    engine::Vec3 to;         // world position at the shot's end (metres)
    bool faceTravel = true;  // turn the actor to look where it goes
    float turn = 0.0f;       // degrees of yaw added for models that face another way
};

struct CutSceneShot {
    float start = 0.0f;            // real seconds since the cut scene began; ascending
    engine::Vec3 cameraPosition;   // world position (metres)
    engine::Vec3 lookAt;           // world point the camera aims at
    // With an actor here, both points above (and the end pose) are offsets from it: the
    // camera rides along with a moving bus instead of chasing it.
    engine::Ref<engine::SceneObject> follow;
    bool cameraMoves = false;      // drift to the end pose below over the shot
    engine::Vec3 cameraEndPosition;
    engine::Vec3 lookAtEnd;
    std::string caption;           // subtitle; empty shows none
    std::vector<engine::Ref<engine::SceneObject>> show; // actors of the cast on screen
    std::vector<CutSceneMove> moves;
};
