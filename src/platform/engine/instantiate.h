#pragma once
// Creating objects from a template, or as a copy of a live object.
//
// Both build inside a ConstructionBatch: on_created / on_enabled of the new objects run
// when the outermost batch closes, after every field and reference is set. The new
// objects go into the parent's scene, or into the active scene without a parent.
// `position` and `rotation` are world values for the returned root.

#include "platform/engine/asset_path.h"
#include "platform/engine/math.h"

namespace engine {

class SceneObject;
class Transform;

// Builds the template's objects. References inside the template point to the new
// copies (ids are file-local, each instance gets its own). With several roots, all are
// created, placed as they stand relative to the first, and the first is returned.
// nullptr (logged) when the template cannot be loaded or has no objects.
SceneObject* instantiate(const TemplateRef& template_ref, Vec3 position, Quat rotation,
                         Transform* parent = nullptr);

// Copies `original` and its descendants through their reflected fields. References to
// objects and components inside the copied subtree point to the copies; references to
// anything outside keep pointing there. Components of unregistered types are left out
// (logged). nullptr when `original` is being destroyed.
SceneObject* instantiate(SceneObject& original, Vec3 position, Quat rotation,
                         Transform* parent = nullptr);

} // namespace engine
