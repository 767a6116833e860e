/*
 * Registers a marker component with an empty list of members.
 */
#include "frontend/MitRectShowHide.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

IRONCONVOY_COMPONENT(MitRectShowHide) {}
