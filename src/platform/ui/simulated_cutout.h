#pragma once
// On a desktop standing in for a phone (--safe-area), the notch the insets stand for is
// painted black over everything, so a screenshot shows what a player with that phone
// would not see.

struct ImDrawList;

namespace ui {

// Nothing unless device::screen().simulated_cutout is on.
void paint_simulated_cutouts(ImDrawList& list);

} // namespace ui
