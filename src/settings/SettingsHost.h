#pragma once
// What a scene puts on an object to have the settings screen: a SETTINGS button's on_click
// calls Open. The screen is built from its template the first time it is wanted and lives
// with the scene. While it is open the back key is the screen's (put the host before the
// scene's own back handling, e.g. BackKey, in the scene file so it sees the key first).
// With askConsentOnStart (the main menu), a first start (no privacy answer yet) opens the
// privacy question at once.

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace settings {

class SettingsScreen;

class SettingsHost : public engine::Component {
public:
    engine::TemplateRef screen{"templates/settings_screen.json"};
    bool askConsentOnStart = false;

    void on_first_frame() override;
    void on_frame() override;
    void Open();
    void Close();
    bool IsOpen() const;

    // Whether any settings screen is up (a pause panel leaves the back key to it).
    static bool AnyOpen();

    // The screen, built on first use; nullptr (logged) when the template is missing.
    SettingsScreen* Screen();

private:
    engine::Ref<SettingsScreen> screen_;
};

} // namespace settings
