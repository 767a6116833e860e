#pragma once
// The gameplay scene's pause menu, drawn with the immediate-mode GUI: resume, restart the
// map, pick the game type (which NPC group the scene runs, through a restart) and the test
// switches (all weapons, invulnerability, hunger and thirst, free-aim zooming), and quit.
// It is the kit's pause menu: the player controller's "pause_menu" opens it by enabling the
// component on "Pause"; it closes by resuming the player and disabling itself.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/shooter/pause_menu.h"
#include "platform/ui/gui.h"

namespace audio {
class AudioSource;
}
namespace shooter {
class PlayerController;
}

class MainMenuVelto : public shooter::PauseMenu {
public:
    engine::Ref<shooter::PlayerController> playerController;
    bool scaleWithScreenSize = false;
    std::vector<engine::Ref<engine::SceneObject>> NpcGroups; // 0 story, 1 faction war, 2 wave survival
    engine::AssetPath font;
    engine::Color GuiTint = engine::Color::white();
    engine::Color btnTextColor = engine::Color::white();
    engine::Color btnActiveTextColor{1.0f, 0.8f, 0.2f, 1.0f};
    bool initSyles = false;
    float fontSizeScaled = 0.025f;   // of the screen width
    float titleFontSizeScaled = 0.0f;
    std::int32_t fontSize = 14;      // pixels, fixed mode
    std::int32_t titleFontSize = 14;
    float menuPosV = 0.3f;           // top of the first row, of the screen height
    float menuPosH = 0.5f;           // centre line, of the screen width
    float buttonHeight = 0.0f;       // pixels, fixed mode
    float buttonWidth = 0.0f;
    float buttonHeightScaled = 0.075f; // of the screen height
    float buttonWidthScaled = 0.31f;   // of the screen width
    float buttonHeightAmt = 0.0f;    // size in use, pixels
    float buttonWidthAmt = 0.0f;
    float buttonSpacing = 10.0f;     // pixels
    float buttonV = 0.0f;            // top and left of the first button, pixels
    float buttonH = 0.0f;
    bool resumePress = false;
    engine::Ref<audio::AudioSource> aSource;
    engine::AssetPath buttonClickFx, invulClickFx, giveAllClickFx, beepClickFx;
    float buttonFxVol = 1.0f, invulFxVol = 1.0f, giveAllFxVol = 1.0f, beepFxVol = 1.0f;
    bool npcGoupsNull = false;       // no NPC groups: the game-type buttons only beep
    bool hungerThirstActive = false;

    gui::Style toggleButtonStyle1, toggleButtonStyle2, toggleButtonStyle3;
    gui::Style mainButtonSyle, mapButtonStyle, titleStyle;

    void on_first_frame() override;
    void on_frame() override;
    void on_gui() override;

    void PlayButtonFx(const engine::AssetPath& clip, float vol);
    // Button size and the first button's corner for the current screen.
    void Layout();

private:
    void InitStyles();
    void MapButton(const gui::Rect& rect, const char* label, int gameType);
    void SetToggleStyle(gui::Style& style, bool on) const;
};
