#pragma once
// Reading, changing and applying the player's settings (SettingKeys.h). A change is written
// to the preference store and takes effect at once; apply_all() puts every stored value in
// force at start-up. Values outside a setting's range are held at its ends.

#include <string>
#include <string_view>

#include "settings/SettingKeys.h"

namespace settings {

// The stored value, or the default when never written (or not a setting: 0).
int get(std::string_view key);
// Holds `value` in range, writes it and applies it. The privacy answer goes through the
// ad manager's consent setter, like the main menu's privacy panel.
void set(std::string_view key, int value);
// The value as the screen shows it: "80%", "ON", "HIGH".
std::string display(const Setting& setting, int value);
// One step up or down (a choice wraps around, a toggle flips, a percent stops at its ends).
void step(std::string_view key, int direction);

// Back to the defaults on one page: its settings (not the privacy answer), and on the
// Controls page the key bindings and the touch layout too.
void reset_page(Page page);

// Puts every stored setting in force: at start-up, once the preference store is open.
void apply_all();

// Whether the FPS counter is wanted, and the text scale of each text size.
bool fps_counter_on();
// Whether voices and the cut scene show their subtitle lines.
bool subtitles_on();
float text_scale_for(int text_size_choice);
// The frame cap the settings ask for (0: none): the battery saver's 30, else the choice.
int frame_cap_setting();

} // namespace settings
