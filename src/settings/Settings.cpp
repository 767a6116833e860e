/*
 * Reads, changes and applies the player's settings. set clamps and stores a value, keeps the
 * quality preset in step with its parts and passes the key to apply, which reads the store again
 * through get and hands the result to sound, input, graphics or text. A value must therefore be
 * written before it is applied. reset_page writes defaults directly and then lets apply_all bring
 * the running game in line with the store. The privacy answer goes to the ad manager instead.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <vector>

#include "ads/AdManager.h"
#include "frontend/soudddss.h"
#include "models/ModelParts.h"
#include "platform/audio/audio_channels.h"
#include "platform/audio/mixer_asset.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/device/vibration.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/bindings.h"
#include "platform/input/touch_control.h"
#include "platform/render/render_quality.h"
#include "platform/shooter/aim_assist.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/text_scale.h"
#include "settings/KeyBindings.h"
#include "settings/TouchPlaces.h"

namespace settings {

namespace {

int platform_frame_cap = -1; // the screen's cap before the settings first touched it

float percent(std::string_view key) { return static_cast<float>(get(key)) / 100.0f; }

// The look rows of the one bindings table, from their defaults times the player's speeds.
void apply_look() {
    const float mouse = percent(keys::MouseSensitivity);
    const float pad = percent(keys::PadSensitivity);
    const bool invert = get(keys::InvertY) != 0;
    // Starting from fresh defaults keeps the factors from piling up: applying 150 % twice gives
    // 1.5 times the default scale, not 2.25 times.
    const input::Bindings defaults = input::Bindings::defaults();
    for (const char* row : {"Mouse X", "Mouse Y"}) {
        const input::AxisBinding* original = defaults.find_axis(row);
        if (!original) continue;
        input::AxisBinding& live = input::bindings().add_axis(row);
        live.sources = original->sources;
        const bool vertical = std::string_view(row) == "Mouse Y";
        for (input::AxisSource& source : live.sources) {
            if (source.kind == input::AxisSource::Kind::Mouse) source.scale *= mouse;
            if (source.kind == input::AxisSource::Kind::Pad) source.scale *= pad;
            // Applies to each source of the vertical row, whatever its kind, so the inversion
            // covers mouse and controller together.
            if (vertical && invert) source.scale = -source.scale;
        }
    }
    input::TouchPreferences& touch = input::touch_preferences();
    touch.look_gain = percent(keys::TouchSensitivity);
    touch.invert_y = invert;
}

// Muting works on the listener and leaves the group volumes alone, so the player's levels are
// still there when sound returns.
void apply_sound() {
    const bool muted = get(keys::Muted) != 0;
    audio::set_listener_volume(muted ? 0.0f : 1.0f);
    // The menu's SOUND icon shows the same switch.
    if (engine::Engine* engine = engine::Engine::current())
        for (soudddss* icon : engine->find_components<soudddss>()) icon->UpdateIcon();
}

void apply_frame_rate() {
    device::Screen& screen = device::screen();
    // Taken once, before the first write below; read later, it would be the player's own cap, and
    // a raised or removed limit could not take effect.
    if (platform_frame_cap < 0) platform_frame_cap = screen.frame_cap;
    const int wanted = frame_cap_setting();
    int cap = platform_frame_cap;
    // The player can lower the platform's cap but not exceed it: with a platform cap of 60, a wish
    // for 30 gives 30 and UNCAPPED gives 60. A platform cap of 0 leaves the wish as it is.
    if (wanted > 0 && (cap <= 0 || wanted < cap)) cap = wanted;
    screen.frame_cap = cap;
    screen.vsync = get(keys::VSync) != 0;
}

void apply_graphics() {
    render::RenderQuality& q = render::render_quality();
    q.view_distance = percent(keys::ViewDistance);
    // The battery saver draws the 3D view at 70 % at most.
    q.render_scale = percent(keys::RenderScale);
    // A cap, not a factor: a chosen 85 % becomes 70 %, while a chosen 50 % stays. The stored
    // render scale is untouched and returns when the saver is switched off.
    if (get(keys::BatterySaver) != 0) q.render_scale = std::min(q.render_scale, 0.7f);
    constexpr int kSamples[] = {0, 2, 4};
    q.antialiasing = kSamples[std::clamp(get(keys::AntiAliasing), 0, 2)];
    constexpr float kParticles[] = {0.0f, 0.4f, 1.0f};
    q.particles = kParticles[std::clamp(get(keys::Particles), 0, 2)];
    apply_frame_rate();
}

struct PresetValues {
    int render_scale, view_distance, particles, antialiasing;
};
// Indexed by PresetChoice from Low to High; Custom has no row. Scales are percentages, the last
// two numbers are choice indices: Low means 70 % render scale, 60 % view distance, particles LOW
// and anti-aliasing OFF.
constexpr PresetValues kPresets[] = {{70, 60, 1, 0}, {85, 80, 2, 1}, {100, 100, 2, 2}};

void write(std::string_view key, int value) { device::preferences().set_int(key, value); }

// The volumes are exposed groups of the game's mixer asset, which every scene's mixer and
// every sound without one goes through.
constexpr const char* kGameMixer = "mixers/game.json";
constexpr std::string_view kMasterGroup = "Master";

void set_volume(std::string_view group, std::string_view key) {
    // A volume can be set before apply_all has run, so the mixer is loaded here if no groups exist
    // yet.
    if (audio::default_mixer_groups().empty()) audio::set_default_mixer(kGameMixer);
    if (!audio::set_exposed_volume(group, percent(key)))
        engine::log_warning("settings: the mixer has no volume group \"" + std::string(group) + "\"");
}

// Settings that share a target are applied together from their stored values. Keys without a
// branch, such as those for subtitles and the FPS counter, are read when asked for through
// subtitles_on and fps_counter_on.
void apply(std::string_view key) {
    if (key == keys::Muted) apply_sound();
    else if (key == keys::MasterVolume) set_volume(kMasterGroup, key);
    else if (key == keys::MusicVolume) set_volume(audio::channel_group(audio::Channel::Music), key);
    else if (key == keys::EffectsVolume) set_volume(audio::channel_group(audio::Channel::Effects), key);
    else if (key == keys::VoiceVolume) set_volume(audio::channel_group(audio::Channel::Voice), key);
    else if (key == keys::MouseSensitivity || key == keys::PadSensitivity || key == keys::TouchSensitivity ||
             key == keys::InvertY)
        apply_look();
    else if (key == keys::AimAssistPad) shooter::aim_assist().stick = get(key) != 0;
    else if (key == keys::AimAssistTouch) shooter::aim_assist().touch = get(key) != 0;
    else if (key == keys::AutoFire) shooter::Weapon::auto_fire = get(key) != 0;
    else if (key == keys::Vibration) device::set_vibration_enabled(get(key) != 0);
    else if (key == keys::TouchOpacity) input::touch_preferences().opacity = percent(key);
    else if (key == keys::TextSize) ui::set_text_scale(text_scale_for(get(key)));
    else if (key == keys::ColourBlind) model_parts::set_colour_blind_palette(get(key) != 0);
    else if (key == keys::Preset || key == keys::RenderScale || key == keys::ViewDistance || key == keys::Particles ||
             key == keys::AntiAliasing || key == keys::FrameCap || key == keys::VSync || key == keys::BatterySaver)
        apply_graphics();
}

bool is_preset_part(std::string_view key) {
    return key == keys::RenderScale || key == keys::ViewDistance || key == keys::Particles || key == keys::AntiAliasing;
}

} // namespace

// Clamping on every read means an out-of-range stored number cannot reach the lookups and scales
// that use it. An unknown key gives 0 without a warning, unlike in set.
int get(std::string_view key) {
    const Setting* s = find_setting(key);
    if (!s) return 0;
    const int stored = device::preferences().get_int(key, s->default_value);
    return std::clamp(stored, s->min, s->max);
}

void set(std::string_view key, int value) {
    const Setting* s = find_setting(key);
    if (!s) {
        engine::log_warning("settings: no setting \"" + std::string(key) + "\"");
        return;
    }
    value = std::clamp(value, s->min, s->max);
    if (key == keys::GDPR) {
        Quorvane::AdManager::SetGDPRConsent(value); // the one setter the privacy panel uses too
        return;
    }
    write(key, value);
    // The parts are written directly, since going through set would switch the preset to Custom
    // each time. Choosing Custom writes no parts and so keeps the current ones. Custom must stay
    // excluded here, as kPresets has no entry for it.
    if (key == keys::Preset && value != static_cast<int>(PresetChoice::Custom)) {
        const PresetValues& p = kPresets[value];
        write(keys::RenderScale, p.render_scale);
        write(keys::ViewDistance, p.view_distance);
        write(keys::Particles, p.particles);
        write(keys::AntiAliasing, p.antialiasing);
    } else if (is_preset_part(key)) {
        write(keys::Preset, static_cast<int>(PresetChoice::Custom));
    }
    // One call is enough even for a preset, because apply_graphics reads all the parts again.
    apply(key);
}

std::string display(const Setting& setting, int value) {
    switch (setting.kind) {
    case Kind::Percent: return std::to_string(value) + "%";
    // For an inverted toggle the stored value is turned round: "Muted" at 0 shows "ON", at 1
    // "OFF".
    case Kind::Toggle: return (value != 0) != setting.inverted ? "ON" : "OFF";
    case Kind::Choice: {
        const auto index = static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(setting.choices.size()) - 1));
        return std::string(setting.choices[index]);
    }
    }
    return {};
}

void step(std::string_view key, int direction) {
    const Setting* s = find_setting(key);
    if (!s) return;
    const int now = get(key);
    switch (s->kind) {
    // set clamps the result, so a percentage stops at its limits while a choice wraps round.
    case Kind::Percent: set(key, now + direction * s->step); break;
    case Kind::Toggle: set(key, now != 0 ? 0 : 1); break;
    case Kind::Choice: {
        // The remainder of a negative number is negative in C++, so the count is added before the
        // second remainder. One step back from LOW in the preset: -1 % 4 is -1, plus 4 is 3, which
        // selects CUSTOM.
        const int count = s->max - s->min + 1;
        set(key, s->min + ((now - s->min + direction) % count + count) % count);
        break;
    }
    }
}

void reset_page(Page page) {
    for (const Setting& s : all_settings()) {
        if (s.page != page || s.never_reset) continue;
        // Written without set, so that resetting the parts does not mark the preset as Custom.
        // This relies on the default preset HIGH having the same values as the parts' own
        // defaults: 100, 100, 2 and 2.
        write(s.key, s.default_value);
    }
    if (page == Page::Controls) {
        reset_key_bindings();
        reset_touch_places();
    }
    apply_all();
}

// The mixer is set first because the volumes go to its groups. The privacy answer is skipped, as
// it is passed on only when set is called for it.
void apply_all() {
    audio::set_default_mixer(kGameMixer);
    for (const Setting& s : all_settings())
        if (s.key != keys::GDPR) apply(s.key);
    apply_key_bindings();
    apply_touch_places();
}

bool fps_counter_on() { return get(keys::FpsCounter) != 0; }
bool subtitles_on() { return get(keys::Subtitles) != 0; }

float text_scale_for(int choice) {
    constexpr float kScales[] = {0.85f, 1.0f, 1.2f};
    return kScales[std::clamp(choice, 0, 2)];
}

int frame_cap_setting() {
    // The battery saver overrides the chosen frame rate. The result 0 means no wish of the
    // player's, which apply_frame_rate turns into the platform's cap.
    if (get(keys::BatterySaver) != 0) return 30;
    switch (static_cast<FrameCapChoice>(get(keys::FrameCap))) {
    case FrameCapChoice::Fps30: return 30;
    case FrameCapChoice::Fps60: return 60;
    case FrameCapChoice::Uncapped: return 0;
    }
    return 0;
}

} // namespace settings
