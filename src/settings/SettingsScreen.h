#pragma once
// The settings screen (templates/settings_screen.json, made by
// scripts/scenes/generate_settings.py): tabs for the pages, a reset for the page shown, the
// key list, the touch layout editor, and the privacy question of a first start. The
// screen's root carries this component; a SettingsHost builds it and opens it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Button;
class Text;
} // namespace ui

namespace settings {

class SettingsScreen : public engine::Component {
public:
    // Page objects in page order (Audio, Controls, Graphics, Interface, Privacy), then the
    // key list, shown from the Controls page.
    std::vector<engine::Ref<engine::SceneObject>> pages;
    std::vector<engine::Ref<ui::Button>> tabs; // the same order, without the key list
    engine::Ref<engine::SceneObject> window;    // the screen's panel
    engine::Ref<engine::SceneObject> touchEditor;
    engine::Ref<engine::SceneObject> consentQuestion;
    engine::Ref<ui::Text> pageTitle;
    engine::Ref<engine::SceneObject> resetButton; // hidden on PRIVACY, where it would reset nothing

    // Whole-screen states.
    void OpenPage(int page);
    void ShowAudio() { OpenPage(0); }
    void ShowControls() { OpenPage(1); }
    void ShowGraphics() { OpenPage(2); }
    void ShowInterface() { OpenPage(3); }
    void ShowPrivacy() { OpenPage(4); }
    void ShowKeys() { OpenPage(5); }
    void ResetPage();
    void Close();
    void OpenTouchEditor();
    void CloseTouchEditor();
    void AskConsent();
    void ConsentYes();
    void ConsentNo();
    // The back key: a key being listened for, then the editor, then the key list, then the
    // screen itself. The privacy question takes no back press: it needs an answer.
    void Back();

    bool showing_consent() const;
    int page() const { return page_; }

private:
    void Answer(int consent);
    int page_ = 0;
};

} // namespace settings
