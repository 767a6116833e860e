#pragma once
// The main menu's controller: starts the menu music, asks for a top banner, keeps the coin
// balance on screen, opens the loading panels that lead into the game and serves the
// menu's small panels (help, exit, rate-us, privacy, reset confirmation).

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Button;
class Text;
} // namespace ui

class MainMenu : public engine::Component {
public:
    static constexpr float kFirstTrackDelay = 9.0f;   // seconds after the first frame
    static constexpr float kSecondTrackDelay = 33.0f; // seconds after the first track

    engine::Ref<audio::AudioSource> mainMenu;  // second track, 42 s in
    engine::Ref<audio::AudioSource> mainMenu1; // first track, 9 s in
    engine::Ref<engine::SceneObject> Loading;  // loading panel that leads on into the game
    engine::Ref<engine::SceneObject> StoryLoading; // loading panel towards the story scene
    engine::Ref<engine::SceneObject> HelpScreen;
    engine::Ref<engine::SceneObject> ExitDialogue;
    engine::Ref<engine::SceneObject> privacyPanel;
    engine::Ref<engine::SceneObject> rateUspanel;
    engine::Ref<engine::SceneObject> resetConfirm; // asks before the progress is wiped
    engine::Ref<ui::Button> revokeConsent;
    engine::Ref<ui::Text> Coins;
    engine::Ref<ui::Text> privacyStatus; // the current advertising consent

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

    void InitializeGame();

    void PlayBtn();
    void Level_Selection();
    void StoryBtn();
    void ShowRateUs();
    void rateUs_show();
    void rateUs_off();
    void MoreFunBtn();
    void Privacy();
    void privatePanel_show();
    void privatePanel_off();
    void HelpBtn();
    void offgame();
    void ExitBtn();
    void CloseExitDialogue();
    void Exit();
    void ResetBtn();
    void CloseResetConfirm();
    void ResetSaveData();
    void RevokeGDPRConsent();
    void GiveGDPRConsent();

private:
    engine::Routine MenuMusic();
    void ShowConsent();
};
