/*
 * Builds the settings screen from its template on demand and passes a scene's open, close and back
 * requests on to it. Open and the first-frame privacy check go through Screen(), which builds when
 * needed; Close, IsOpen and the back key look at screen_ alone and build nothing. The new screen
 * is hidden at once, and from then on its root's active flag is what counts as open.
 */
#include "settings/SettingsHost.h"

#include "ads/AdManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "settings/SettingsScreen.h"

namespace settings {

void SettingsHost::on_first_frame() {
    if (askConsentOnStart && !Quorvane::AdManager::HasConsentAnswer())
        if (SettingsScreen* s = Screen()) s->AskConsent();
}

void SettingsHost::on_frame() {
    if (!IsOpen() || !input::get_key_down(input::Key::Back)) return;
    // Taken even while the privacy question is up, where Back() changes nothing, so the press does
    // not go on to close something behind the screen.
    input::consume_key_down(input::Key::Back);
    screen_->Back();
}

SettingsScreen* SettingsHost::Screen() {
    if (SettingsScreen* s = screen_.get()) return s;
    engine::SceneObject* root = engine::instantiate(screen, {}, engine::Quat{});
    SettingsScreen* s = root ? root->get_component<SettingsScreen>() : nullptr;
    if (!s) {
        engine::log_error("settings: " + screen.path + " has no SettingsScreen on its root");
        return nullptr;
    }
    root->set_active(false);
    screen_ = s;
    return s;
}

void SettingsHost::Open() {
    if (SettingsScreen* s = Screen()) s->OpenPage(0);
}

void SettingsHost::Close() {
    if (SettingsScreen* s = screen_.get()) s->Close();
}

// False before the first build; true for the privacy question too, which activates the same root.
bool SettingsHost::IsOpen() const {
    const SettingsScreen* s = screen_.get();
    return s && s->object().active_self();
}

bool SettingsHost::AnyOpen() {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return false;
    for (SettingsHost* host : engine->find_components<SettingsHost>())
        if (host->IsOpen()) return true;
    return false;
}

IRONCONVOY_COMPONENT(SettingsHost) {
    type.field("screen", &SettingsHost::screen)
        .field("askConsentOnStart", &SettingsHost::askConsentOnStart)
        .method("Open", &SettingsHost::Open)
        .method("Close", &SettingsHost::Close);
}

} // namespace settings
