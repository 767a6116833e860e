/*
 * Ties component creation to the shared initialisation, which returns at once if already done.
 */
#include "core/FirstRunStarter.h"

#include "core/FirstRunInitialization.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

IRONCONVOY_COMPONENT(FirstRunStarter) {}

void FirstRunStarter::on_created() { FirstRunInitialization::Run(); }
