/*
 * Makes ClickRecorder's Clicked callable by name, as button handlers need.
 */
#include "ui/ui_fixture.h"

#include "platform/engine/reflection.h"

namespace uitest {

IRONCONVOY_COMPONENT(ClickRecorder) { type.method("Clicked", &ClickRecorder::Clicked); }

} // namespace uitest
