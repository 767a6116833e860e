/*
 * Registers an empty component type under its name.
 */
#include "frontend/panelchanger.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

IRONCONVOY_COMPONENT(panelchanger) {}
