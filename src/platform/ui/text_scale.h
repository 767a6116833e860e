#pragma once
// The player's text size: one factor on every text the UI draws (retained texts, the
// immediate-mode GUI, the HUD), so a larger setting reaches them all from here. 1 at start.

namespace ui {

void set_text_scale(float scale);
float text_scale();
// `pixel_size` as the player's text size wants it drawn.
inline float scaled_text_size(float pixel_size) { return pixel_size * text_scale(); }

} // namespace ui
