/*
 * Registers the members of a shot and of its actor moves with the reflection layer, each under a
 * string name.
 */
#include "frontend/CutSceneShot.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

IRONCONVOY_RECORD(CutSceneMove) {
    type.field("actor", &CutSceneMove::actor)
        .field("from", &CutSceneMove::from)
        .field("to", &CutSceneMove::to)
        .field("faceTravel", &CutSceneMove::faceTravel)
        .field("turn", &CutSceneMove::turn);
}

IRONCONVOY_RECORD(CutSceneShot) {
    // Names and member pointers are paired by hand: renaming a member leaves its string, and so
    // the name reflection knows, unchanged, while a new member stays unknown until it is added
    // here.
    type.field("start", &CutSceneShot::start)
        .field("cameraPosition", &CutSceneShot::cameraPosition)
        .field("lookAt", &CutSceneShot::lookAt)
        .field("follow", &CutSceneShot::follow)
        .field("cameraMoves", &CutSceneShot::cameraMoves)
        .field("cameraEndPosition", &CutSceneShot::cameraEndPosition)
        .field("lookAtEnd", &CutSceneShot::lookAtEnd)
        .field("caption", &CutSceneShot::caption)
        .field("show", &CutSceneShot::show)
        .field("moves", &CutSceneShot::moves);
}
