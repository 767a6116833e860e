#pragma once
// The UI's side of the on-screen controls (input::TouchControl): it places those under a
// canvas and draws what they describe, in the immediate-mode pass after the on_gui callbacks.

struct ImDrawList;

namespace ui {

void draw_touch_controls(ImDrawList& list);

} // namespace ui
