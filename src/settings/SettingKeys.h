#pragma once
// Every player setting: its preference key, the page of the settings screen it is on, how
// it is shown and changed, its default and its range. Values are whole numbers, like every
// preference: volumes and sensitivities in percent, choices by index, switches 0 or 1.
//
// Our keys start with "Settings." so they never meet the game's own catalogue; the sound
// switch and the privacy answer are the game's own "Muted" and "GDPR", shared with the
// menus that already write them.

#include <array>
#include <span>
#include <string_view>

namespace settings {

enum class Page { Audio, Controls, Graphics, Interface, Privacy };
inline constexpr int kPageCount = 5;

enum class Kind {
    Percent, // min..max in steps, shown "80%"
    Toggle,  // 0 or 1, shown "ON" / "OFF"
    Choice,  // an index into choices
};

struct Setting {
    std::string_view key;
    std::string_view label; // as the screen shows it
    Page page;
    Kind kind;
    int default_value;
    int min = 0;
    int max = 1;
    int step = 1;
    std::array<std::string_view, 4> choices{};
    bool inverted = false;    // a toggle whose stored 1 means OFF ("Muted")
    bool never_reset = false; // "reset to defaults" leaves it alone
};

namespace keys {
inline constexpr std::string_view Muted = "Muted";
inline constexpr std::string_view MasterVolume = "Settings.MasterVolume";
inline constexpr std::string_view MusicVolume = "Settings.MusicVolume";
inline constexpr std::string_view EffectsVolume = "Settings.EffectsVolume";
inline constexpr std::string_view VoiceVolume = "Settings.VoiceVolume";
inline constexpr std::string_view MouseSensitivity = "Settings.MouseSensitivity";
inline constexpr std::string_view PadSensitivity = "Settings.PadSensitivity";
inline constexpr std::string_view TouchSensitivity = "Settings.TouchSensitivity";
inline constexpr std::string_view InvertY = "Settings.InvertY";
inline constexpr std::string_view AimAssistPad = "Settings.AimAssistPad";
inline constexpr std::string_view AimAssistTouch = "Settings.AimAssistTouch";
inline constexpr std::string_view AutoFire = "Settings.AutoFire";
inline constexpr std::string_view Vibration = "Settings.Vibration";
inline constexpr std::string_view TouchOpacity = "Settings.TouchOpacity";
inline constexpr std::string_view Preset = "Settings.Preset";
inline constexpr std::string_view RenderScale = "Settings.RenderScale";
inline constexpr std::string_view ViewDistance = "Settings.ViewDistance";
inline constexpr std::string_view Particles = "Settings.Particles";
inline constexpr std::string_view AntiAliasing = "Settings.AntiAliasing";
inline constexpr std::string_view FrameCap = "Settings.FrameCap";
inline constexpr std::string_view VSync = "Settings.VSync";
inline constexpr std::string_view BatterySaver = "Settings.BatterySaver";
inline constexpr std::string_view FpsCounter = "Settings.FpsCounter";
inline constexpr std::string_view TextSize = "Settings.TextSize";
inline constexpr std::string_view Subtitles = "Settings.Subtitles";
inline constexpr std::string_view ColourBlind = "Settings.ColourBlind";
inline constexpr std::string_view GDPR = "GDPR";
} // namespace keys

// Indices of the choice settings.
enum class PresetChoice { Low, Medium, High, Custom };
enum class FrameCapChoice { Fps30, Fps60, Uncapped };
enum class TextSizeChoice { Small, Normal, Large };

// Every setting, in the order the screen lists them.
std::span<const Setting> all_settings();
// nullptr for a key that is not a setting.
const Setting* find_setting(std::string_view key);
// The page's name as its tab shows it ("AUDIO").
std::string_view page_name(Page page);

} // namespace settings
