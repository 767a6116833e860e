#pragma once
// The few shapes the HUD draws, in screen pixels (y down), into the UI's immediate pass.
// Outside that pass they draw nothing.

#include "platform/engine/math.h"

namespace shooter::hud {

bool drawing();
void line(engine::Vec2 a, engine::Vec2 b, engine::Color color, float thickness);
void rect(engine::Vec2 min, engine::Vec2 max, engine::Color color);
void ring(engine::Vec2 center, float radius, engine::Color color, float thickness);
void disc(engine::Vec2 center, float radius, engine::Color color);
// An arc of `radius` from angle a0 to a1 (radians, clockwise from up).
void arc(engine::Vec2 center, float radius, float a0, float a1, engine::Color color, float thickness);
// The screen darkened towards its edges: clear inside `inner` (fraction of the half height).
void vignette(engine::Color color, float inner);
// Left-aligned at `pos`; `align_right` puts the text's right edge there instead.
void text(engine::Vec2 pos, float size, const char* text, engine::Color color, bool align_right = false);
engine::Vec2 screen_size();
// The part of the screen no notch or rounded corner covers: where panels and text go (the
// crosshair and full-screen effects keep to the whole screen, like the 3D view).
void safe_area(engine::Vec2& min, engine::Vec2& max);
// Pixels wide `text` is at `size` (0 outside the pass).
float text_width(const char* text, float size);

} // namespace shooter::hud
