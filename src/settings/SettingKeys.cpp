/*
 * Holds the fixed table that describes each setting and looks entries up by key. The rest of the
 * settings code takes defaults, limits, steps and display texts from here, so a new entry gets
 * reading, clamping and stepping from its row alone, while its effect needs a branch in apply.
 */
#include "settings/SettingKeys.h"

namespace settings {

namespace {

using K = Kind;
using P = Page;

// Empty on purpose: it fills the choices position so that an entry can set the flags after it. The
// words "ON" and "OFF" come from display.
constexpr std::array<std::string_view, 4> kOnOff{};

// For a choice, max must be the index of its last text, and four texts are the most an entry
// holds. "Muted" is inverted, so its default 0 shows as SOUND ON. The order of the rows is also
// the order in which apply_all applies them.
constexpr Setting kSettings[] = {
    // Audio
    {keys::Muted, "SOUND", P::Audio, K::Toggle, 0, 0, 1, 1, kOnOff, true},
    {keys::MasterVolume, "MASTER VOLUME", P::Audio, K::Percent, 100, 0, 100, 10},
    {keys::MusicVolume, "MUSIC", P::Audio, K::Percent, 100, 0, 100, 10},
    {keys::EffectsVolume, "EFFECTS", P::Audio, K::Percent, 100, 0, 100, 10},
    {keys::VoiceVolume, "VOICES", P::Audio, K::Percent, 100, 0, 100, 10},
    // Controls
    {keys::MouseSensitivity, "MOUSE LOOK SPEED", P::Controls, K::Percent, 100, 20, 300, 10},
    {keys::PadSensitivity, "GAMEPAD LOOK SPEED", P::Controls, K::Percent, 100, 20, 300, 10},
    {keys::TouchSensitivity, "TOUCH LOOK SPEED", P::Controls, K::Percent, 100, 20, 300, 10},
    {keys::InvertY, "INVERT LOOK UP/DOWN", P::Controls, K::Toggle, 0},
    {keys::AimAssistPad, "AIM ASSIST (GAMEPAD)", P::Controls, K::Toggle, 1},
    {keys::AimAssistTouch, "AIM ASSIST (TOUCH)", P::Controls, K::Toggle, 1},
    {keys::AutoFire, "AUTO FIRE AT START", P::Controls, K::Toggle, 0},
    {keys::Vibration, "VIBRATION", P::Controls, K::Toggle, 1},
    {keys::TouchOpacity, "TOUCH CONTROLS OPACITY", P::Controls, K::Percent, 100, 20, 100, 10},
    // Graphics
    {keys::Preset, "QUALITY PRESET", P::Graphics, K::Choice, 2, 0, 3, 1, {"LOW", "MEDIUM", "HIGH", "CUSTOM"}},
    {keys::RenderScale, "RENDER SCALE", P::Graphics, K::Percent, 100, 50, 100, 5},
    {keys::ViewDistance, "VIEW DISTANCE", P::Graphics, K::Percent, 100, 40, 150, 10},
    {keys::Particles, "PARTICLES", P::Graphics, K::Choice, 2, 0, 2, 1, {"OFF", "LOW", "FULL"}},
    {keys::AntiAliasing, "ANTI-ALIASING", P::Graphics, K::Choice, 2, 0, 2, 1, {"OFF", "2x", "4x"}},
    {keys::FrameCap, "FRAME RATE", P::Graphics, K::Choice, 2, 0, 2, 1, {"30", "60", "UNCAPPED"}},
    {keys::VSync, "VSYNC", P::Graphics, K::Toggle, 1},
    {keys::BatterySaver, "BATTERY SAVER", P::Graphics, K::Toggle, 0},
    {keys::FpsCounter, "FPS COUNTER", P::Graphics, K::Toggle, 0},
    // Interface
    {keys::TextSize, "TEXT SIZE", P::Interface, K::Choice, 1, 0, 2, 1, {"SMALL", "NORMAL", "LARGE"}},
    {keys::Subtitles, "SUBTITLES", P::Interface, K::Toggle, 1},
    {keys::ColourBlind, "COLOUR-BLIND SIDE COLOURS", P::Interface, K::Toggle, 0},
    // Privacy: the answer is the player's; a reset never turns it into an assumed yes.
    {keys::GDPR, "PERSONALISED ADS", P::Privacy, K::Toggle, 1, 0, 1, 1, kOnOff, false, true},
};

} // namespace

std::span<const Setting> all_settings() { return kSettings; }

// The match is exact, including case. The pointer leads into the static table, so callers may keep
// it.
const Setting* find_setting(std::string_view key) {
    for (const Setting& s : kSettings)
        if (s.key == key) return &s;
    return nullptr;
}

std::string_view page_name(Page page) {
    switch (page) {
    case Page::Audio: return "AUDIO";
    case Page::Controls: return "CONTROLS";
    case Page::Graphics: return "GRAPHICS";
    case Page::Interface: return "INTERFACE";
    case Page::Privacy: return "PRIVACY";
    }
    // Reached only by a number cast to Page that matches no enumerator.
    return "";
}

} // namespace settings
