#pragma once
// A short message to the player over the whole UI for a few seconds: things the player
// should know but that need no answer ("progress cannot be saved right now", "that screen
// could not be opened"). A newer notice replaces the one showing. Each is also logged, so
// the automation can check it.

#include <optional>
#include <string>

namespace ui {

void show_notice(std::string text, float seconds = 4.0f);
// The notice showing now, if any.
std::optional<std::string> current_notice();
void clear_notice();

// The UI system's immediate-mode pass draws it and counts its time (real seconds).
void draw_notice(float real_dt);

} // namespace ui
