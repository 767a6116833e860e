/*
 * Switches the settings screen between its states by turning objects on and off: the window with
 * one page, the touch editor, or the privacy question. OpenPage sets up the window state in full,
 * so the ways back from the editor and the key list go through it. page_ remembers the page for
 * Back and ResetPage, while the editor and the question are recognised by their objects being
 * active. Closing deactivates the root and leaves page_ as it was.
 */
#include "settings/SettingsScreen.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"
#include "settings/SettingsKeyRow.h"

namespace settings {

namespace {

// An unset reference is skipped, so a template may leave out an optional part.
void show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* object = o.get()) object->set_active(on);
}

bool shown(const engine::Ref<engine::SceneObject>& o) {
    const engine::SceneObject* object = o.get();
    return object && object->active_self();
}

constexpr int kKeysPage = kPageCount; // the key list, after the five pages

} // namespace

void SettingsScreen::OpenPage(int page) {
    // The key list is a valid page here although it has no tab: 5 is accepted, while -1 and 6 fall
    // back to page 0.
    if (page < 0 || page > kKeysPage) page = 0;
    page_ = page;
    object().set_active(true);
    // The editor and the question both hide the window, so it has to be turned on again here and
    // they have to be turned off.
    show(window, true);
    show(touchEditor, false);
    show(consentQuestion, false);
    for (std::size_t i = 0; i < pages.size(); ++i) show(pages[i], static_cast<int>(i) == page);
    // The tab of the page shown stands out; the key list belongs to CONTROLS.
    const int tab_page = page == kKeysPage ? static_cast<int>(Page::Controls) : page;
    // The shown page's tab is made not interactable, so it can't be pressed again.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (ui::Button* tab = tabs[i].get()) tab->interactable = static_cast<int>(i) != tab_page;
    show(resetButton, page != static_cast<int>(Page::Privacy));
    if (ui::Text* title = pageTitle.get())
        title->text = page == kKeysPage ? "KEYS AND CONTROLLER" : std::string(page_name(static_cast<Page>(page)));
}

void SettingsScreen::ResetPage() {
    // The key list is not a Page value, so its reset is that of Controls, which covers the key
    // bindings as well.
    const int p = page_ == kKeysPage ? static_cast<int>(Page::Controls) : page_;
    reset_page(static_cast<Page>(p));
}

void SettingsScreen::Close() {
    // Ends a pending key prompt first, so no row is left waiting behind a closed screen.
    if (SettingsKeyRow* row = SettingsKeyRow::listening()) row->StopListening();
    object().set_active(false);
}

void SettingsScreen::OpenTouchEditor() {
    show(window, false);
    show(touchEditor, true);
}

// Goes through OpenPage because the window was hidden for the editor and must come back.
void SettingsScreen::CloseTouchEditor() { OpenPage(static_cast<int>(Page::Controls)); }

// Works from a closed screen: it activates the root itself and leaves page_ alone, as no page is
// shown.
void SettingsScreen::AskConsent() {
    object().set_active(true);
    show(window, false);
    show(touchEditor, false);
    show(consentQuestion, true);
}

void SettingsScreen::ConsentYes() { Answer(1); }
void SettingsScreen::ConsentNo() { Answer(0); }

void SettingsScreen::Answer(int consent) {
    set(keys::GDPR, consent);
    // Hidden along with the root, because showing_consent() reads this object's own flag and Back
    // would go on ignoring the key while it was set.
    show(consentQuestion, false);
    object().set_active(false);
}

bool SettingsScreen::showing_consent() const { return shown(consentQuestion); }

// Undoes the innermost state and returns, so one press goes back one level. From a waiting key row
// it takes three more presses after the first to leave the list, the Controls page and find the
// screen closed only if each level is open; in the plain case, list to Controls to closed takes
// two.
void SettingsScreen::Back() {
    if (SettingsKeyRow* row = SettingsKeyRow::listening()) {
        row->StopListening();
        return;
    }
    // Leaves the question up without an answer stored.
    if (showing_consent()) return;
    if (shown(touchEditor)) {
        CloseTouchEditor();
        return;
    }
    if (page_ == kKeysPage) {
        OpenPage(static_cast<int>(Page::Controls));
        return;
    }
    Close();
}

IRONCONVOY_COMPONENT(SettingsScreen) {
    type.field("pages", &SettingsScreen::pages)
        .field("tabs", &SettingsScreen::tabs)
        .field("window", &SettingsScreen::window)
        .field("touchEditor", &SettingsScreen::touchEditor)
        .field("consentQuestion", &SettingsScreen::consentQuestion)
        .field("pageTitle", &SettingsScreen::pageTitle)
        .field("resetButton", &SettingsScreen::resetButton)
        .method("ShowAudio", &SettingsScreen::ShowAudio)
        .method("ShowControls", &SettingsScreen::ShowControls)
        .method("ShowGraphics", &SettingsScreen::ShowGraphics)
        .method("ShowInterface", &SettingsScreen::ShowInterface)
        .method("ShowPrivacy", &SettingsScreen::ShowPrivacy)
        .method("ShowKeys", &SettingsScreen::ShowKeys)
        .method("ResetPage", &SettingsScreen::ResetPage)
        .method("Close", &SettingsScreen::Close)
        .method("OpenTouchEditor", &SettingsScreen::OpenTouchEditor)
        .method("CloseTouchEditor", &SettingsScreen::CloseTouchEditor)
        .method("ConsentYes", &SettingsScreen::ConsentYes)
        .method("ConsentNo", &SettingsScreen::ConsentNo)
        .method("Back", &SettingsScreen::Back);
}

} // namespace settings
