#pragma once
// The UI's screen rectangle: pixels, y down from the top-left corner of the screen.

#include "platform/engine/rect.h"

namespace ui {

using Rect = engine::Rect;

} // namespace ui
