/*
 * Prepares its formation panel on the first frame and draws it in on_gui.
 */
#include "frontend/GUIController.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void GUIController::on_first_frame() { formationHandler.Initialise(); }

void GUIController::on_gui() { formationHandler.Draw(); }

IRONCONVOY_COMPONENT(GUIController) {}
