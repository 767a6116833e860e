/*
 * Draws a two-column pause menu and handles each press while drawing it. The component looks up
 * its player, sound source and NPC groups on the first frame, then disables itself until it is
 * opened. Each on_gui call recomputes the layout before testing the buttons, and the styles are
 * built once, on the first call. Resume only raises a flag for on_frame, while the other buttons
 * act at once. A game type travels through the preferences: the button stores its number and
 * restarts the map, and on_first_frame reads it to pick the active group.
 */
#include "level/MainMenuVelto.h"

#include <cmath>

#include "camera/CameraControl.h"
#include "core/PreferenceKeys.h"
#include "frontend/SetActive.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon_inventory.h"
#include "platform/shooter/weapon_pivot.h"

namespace {

constexpr const char* kTitle = "Kavenor - Main Menu";
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Normal and pressed text share one colour, so only hovering can look different.
void SetTextColours(gui::Style& style, engine::Color normal, engine::Color hover) {
    style.text_color = style.pressed_text_color = normal;
    style.hover_text_color = hover;
}

} // namespace

void MainMenuVelto::on_first_frame() {
    // The player named by the camera rig comes first; the general search below runs only when the
    // rig, its player object or the controller on it is missing.
    if (auto* rig = engine::find_component<CameraControl>(true))
        if (engine::SceneObject* player = rig->playerObj.get())
            playerController = engine::Ref<shooter::PlayerController>(player->get_component<shooter::PlayerController>());
    if (!playerController)
        playerController = engine::Ref<shooter::PlayerController>(engine::find_component<shooter::PlayerController>(true));

    // The menu makes its own source. A spatial blend of 0 plays clips flat, so their loudness does
    // not depend on where this object stands.
    audio::AudioSource* source = object().add_component<audio::AudioSource>();
    source->spatial_blend = 0.0f;
    source->volume = 1.0f;
    source->play_on_awake = false;
    aSource = engine::Ref<audio::AudioSource>(source);

    // One flag stands for hunger and thirst together: it is read from use_thirst, and the toggle
    // in on_gui writes both switches.
    if (shooter::PlayerController* player = playerController.get()) hungerThirstActive = player->use_thirst;

    // The size test must come first, as it guards the three index reads.
    if (NpcGroups.size() >= 3 && NpcGroups[0] && NpcGroups[1] && NpcGroups[2]) {
        // All groups go off before one goes on, so at most one is left active by this code. With
        // three groups a stored type of 3 or -1 fails the range test and leaves them all off.
        for (const auto& group : NpcGroups) SetActive(group, false);
        const int type = device::preferences().get_int(PreferenceKeys::GameType, 0);
        if (type >= 0 && type < static_cast<int>(NpcGroups.size())) SetActive(NpcGroups[static_cast<std::size_t>(type)], true);
    } else {
        // With fewer than three groups, or an empty one among the first three, the groups stay as
        // the scene set them and the game-type buttons turn grey.
        npcGoupsNull = true;
    }
    set_enabled(false); // hidden until the player controller opens it
}

// Finishes a Resume press outside the GUI pass. The flag is cleared first, so one press resumes
// once; with no player to do it, the time scale is set back to 1 here.
void MainMenuVelto::on_frame() {
    if (!resumePress) return;
    resumePress = false;
    if (shooter::PlayerController* player = playerController.get()) player->resume();
    else engine::time().set_time_scale(1.0f);
    set_enabled(false);
}

// All menu sounds share one source, so each press overwrites its volume and clip. A clip that is
// not found leaves the source without one, and nothing plays.
void MainMenuVelto::PlayButtonFx(const engine::AssetPath& clip, float vol) {
    audio::AudioSource* source = aSource.get();
    if (!source) return;
    source->volume = vol;
    source->clip = audio::find_clip(clip);
    if (source->clip) source->play();
}

// Hover gets the same colour as normal text, so the on or off state stays readable under the
// pointer.
void MainMenuVelto::SetToggleStyle(gui::Style& style, bool on) const {
    const engine::Color colour = on ? btnActiveTextColor : kGrey;
    SetTextColours(style, colour, colour);
}

// Called from the first on_gui, so the toggles take the state that holds when the menu is first
// drawn. Later only a press recolours them. A missing player or weapon pivot counts as off.
void MainMenuVelto::InitStyles() {
    shooter::PlayerController* player = playerController.get();
    const gui::Style button = gui::button_style();
    toggleButtonStyle1 = toggleButtonStyle2 = toggleButtonStyle3 = mainButtonSyle = mapButtonStyle = button;
    titleStyle = gui::box_style();
    if (npcGoupsNull)
        SetTextColours(mapButtonStyle, kGrey, kGrey);
    else
        SetTextColours(mapButtonStyle, btnTextColor, engine::Color::white());
    auto* pivot = engine::find_component<shooter::WeaponPivot>(true);
    SetToggleStyle(toggleButtonStyle1, player && player->invulnerable);
    SetToggleStyle(toggleButtonStyle2, hungerThirstActive);
    SetToggleStyle(toggleButtonStyle3, pivot && pivot->dead_zone_zooming);
    initSyles = true;
}

// Runs after InitStyles, because it writes font sizes into the styles made there. Repeating it on
// every GUI call lets a changed screen size take effect at once.
void MainMenuVelto::Layout() {
    const float width = static_cast<float>(gui::screen_width());
    const float height = static_cast<float>(gui::screen_height());
    float button_font = static_cast<float>(fontSize);
    float title_font = static_cast<float>(titleFontSize);
    if (scaleWithScreenSize) {
        buttonHeightAmt = buttonHeightScaled * height;
        buttonWidthAmt = buttonWidthScaled * width;
        // Both font sizes follow the screen width, not the height, and are rounded to whole
        // pixels.
        button_font = std::round(fontSizeScaled * width);
        title_font = std::round(titleFontSizeScaled * width);
    } else {
        buttonHeightAmt = buttonHeight;
        buttonWidthAmt = buttonWidth;
    }
    for (gui::Style* style : {&toggleButtonStyle1, &toggleButtonStyle2, &toggleButtonStyle3, &mainButtonSyle, &mapButtonStyle})
        style->font_size = button_font;
    titleStyle.font_size = title_font;
    titleStyle.text_color = engine::Color::white();
    // Centres the gap between the columns on menuPosH. On a 1000 pixel wide screen with menuPosH
    // 0.5, buttons 310 wide and spacing 10, the left column starts at 500 - 310 - 5 = 185 and the
    // right one at 185 + 310 + 10 = 505, so the gap runs from 495 to 505.
    buttonH = menuPosH * width - buttonWidthAmt - buttonSpacing / 2.0f;
    buttonV = menuPosV * height;
}

void MainMenuVelto::MapButton(const gui::Rect& rect, const char* label, int gameType) {
    if (!gui::button(rect, label, mapButtonStyle)) return;
    // Without NPC groups the press only beeps: the stored type stays as it was and the menu stays
    // open.
    if (npcGoupsNull) {
        PlayButtonFx(beepClickFx, beepFxVol);
        return;
    }
    // The type must be stored before the restart, since the restarted scene's on_first_frame reads
    // it to choose its group.
    device::preferences().set_int(PreferenceKeys::GameType, gameType);
    if (shooter::PlayerController* player = playerController.get()) player->restart_map();
    PlayButtonFx(buttonClickFx, buttonFxVol);
    set_enabled(false);
}

void MainMenuVelto::on_gui() {
    gui::set_color(GuiTint);
    if (!initSyles) InitStyles();
    SetTextColours(mainButtonSyle, btnTextColor, engine::Color::white());
    Layout();

    const float h = buttonHeightAmt, w = buttonWidthAmt, s = buttonSpacing;
    // Two buttons, the gap between them and a margin on either side: 650 for a width of 310 and
    // spacing 10.
    const float menu_width = 3.0f * s + 2.0f * w;
    // Six rows: the title, which sits one row above buttonV, and five rows of buttons. With h 45
    // and s 10 the box is 330 high and ends 10 below the last button.
    gui::box({buttonH - s, buttonV - h - s, menu_width, 6.0f * (h + s)}, "");
    gui::box({buttonH - s, buttonV - h - s, menu_width, h}, kTitle, titleStyle);
    // Rows count from 0 at buttonV. With h 45 and s 10, row 4 starts 220 pixels below it.
    auto row = [&](int r, bool right) { return gui::Rect{right ? buttonH + w + s : buttonH, buttonV + static_cast<float>(r) * (h + s), w, h}; };
    shooter::PlayerController* player = playerController.get();

    if (gui::button(row(0, false), "Resume Game", mainButtonSyle)) {
        // The menu stays enabled until on_frame sees the flag and closes it.
        resumePress = true;
        PlayButtonFx(buttonClickFx, buttonFxVol);
    }
    if (gui::button(row(1, false), "Restart Map", mainButtonSyle)) {
        if (player) player->restart_map();
        PlayButtonFx(buttonClickFx, buttonFxVol);
        set_enabled(false);
    }
    MapButton(row(2, false), "Story Mode", 0);
    MapButton(row(3, false), "Faction War", 1);
    MapButton(row(4, false), "Wave Survival", 2);

    if (gui::button(row(0, true), "Give All Weapons", mainButtonSyle)) {
        if (auto* inventory = engine::find_component<shooter::WeaponInventory>()) inventory->give_all_weapons_and_ammo();
        PlayButtonFx(giveAllClickFx, giveAllFxVol);
    }
    // The button call stands before the player test so that the button is drawn even without a
    // player; the press is then ignored.
    if (gui::button(row(1, true), "Invulnerable", toggleButtonStyle1) && player) {
        if (player->invulnerable) {
            PlayButtonFx(beepClickFx, beepFxVol);
            player->invulnerable = false;
        } else {
            player->invulnerable = true;
            PlayButtonFx(invulClickFx, invulFxVol);
        }
        SetToggleStyle(toggleButtonStyle1, player->invulnerable);
    }
    if (gui::button(row(2, true), "Hunger and Thirst", toggleButtonStyle2) && player) {
        if (hungerThirstActive) {
            hungerThirstActive = false;
            player->use_hunger = player->use_thirst = false;
            PlayButtonFx(beepClickFx, beepFxVol);
        } else {
            PlayButtonFx(buttonClickFx, buttonFxVol);
            // Both switches go on before the two updates, each of which is passed the negated
            // maximum, such as -100 for a maximum of 100.
            player->use_hunger = player->use_thirst = true;
            player->update_hunger(-player->max_hunger_points);
            player->update_thirst(-player->max_thirst_points);
            hungerThirstActive = true;
        }
        SetToggleStyle(toggleButtonStyle2, hungerThirstActive);
    }
    if (gui::button(row(3, true), "Free Aim Zooming", toggleButtonStyle3)) {
        auto* pivot = engine::find_component<shooter::WeaponPivot>();
        // The pivot's return value is taken as the new state. Without a pivot it is false, so the
        // press beeps and the label turns grey.
        const bool on = pivot && pivot->toggle_dead_zone();
        if (on)
            PlayButtonFx(buttonClickFx, buttonFxVol);
        else
            PlayButtonFx(beepClickFx, beepFxVol);
        SetToggleStyle(toggleButtonStyle3, on);
        if (audio::AudioSource* source = aSource.get(); source && source->clip) source->play();
    }
    if (gui::button(row(4, true), "Exit Game", mainButtonSyle)) {
        // Puts the game type back to 0 before quitting, so a later start reads group 0 instead of
        // the last one picked.
        device::preferences().set_int(PreferenceKeys::GameType, 0);
        PlayButtonFx(buttonClickFx, buttonFxVol);
        device::quit();
    }
}

// Lists what scene data can set. The player and the sound source are found in on_first_frame, and
// the sizes in use come from Layout.
IRONCONVOY_COMPONENT(MainMenuVelto) {
    type.field("scaleWithScreenSize", &MainMenuVelto::scaleWithScreenSize)
        .field("NpcGroups", &MainMenuVelto::NpcGroups)
        .field("font", &MainMenuVelto::font)
        .field("GuiTint", &MainMenuVelto::GuiTint)
        .field("btnTextColor", &MainMenuVelto::btnTextColor)
        .field("btnActiveTextColor", &MainMenuVelto::btnActiveTextColor)
        .field("fontSizeScaled", &MainMenuVelto::fontSizeScaled)
        .field("titleFontSizeScaled", &MainMenuVelto::titleFontSizeScaled)
        .field("fontSize", &MainMenuVelto::fontSize)
        .field("titleFontSize", &MainMenuVelto::titleFontSize)
        .field("menuPosV", &MainMenuVelto::menuPosV)
        .field("menuPosH", &MainMenuVelto::menuPosH)
        .field("buttonHeight", &MainMenuVelto::buttonHeight)
        .field("buttonWidth", &MainMenuVelto::buttonWidth)
        .field("buttonHeightScaled", &MainMenuVelto::buttonHeightScaled)
        .field("buttonWidthScaled", &MainMenuVelto::buttonWidthScaled)
        .field("buttonSpacing", &MainMenuVelto::buttonSpacing)
        .field("buttonClickFx", &MainMenuVelto::buttonClickFx)
        .field("invulClickFx", &MainMenuVelto::invulClickFx)
        .field("giveAllClickFx", &MainMenuVelto::giveAllClickFx)
        .field("beepClickFx", &MainMenuVelto::beepClickFx)
        .field("buttonFxVol", &MainMenuVelto::buttonFxVol)
        .field("invulFxVol", &MainMenuVelto::invulFxVol)
        .field("giveAllFxVol", &MainMenuVelto::giveAllFxVol)
        .field("beepFxVol", &MainMenuVelto::beepFxVol);
}
