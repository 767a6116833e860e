/*
 * Steps one stored setting from its arrows and keeps the value text in line with the store, which
 * it reads again each frame.
 */
#include "settings/SettingsRow.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"
#include "settings/Settings.h"

namespace settings {

void SettingsRow::on_enabled() {
    // Makes the next Show write the text whatever the value, even one equal to the shown_ left
    // from before.
    shown_once_ = false;
    Show();
}

void SettingsRow::on_frame() { Show(); }

void SettingsRow::Next() {
    step(key, +1);
    Show();
}

void SettingsRow::Previous() {
    step(key, -1);
    Show();
}

void SettingsRow::Show() {
    const Setting* setting = find_setting(key);
    ui::Text* text = value.get();
    if (!setting || !text) return;
    const int now = get(key);
    // Spares the text a rewrite on frames where the stored value is unchanged.
    if (shown_once_ && now == shown_) return;
    shown_ = now;
    shown_once_ = true;
    text->text = display(*setting, now);
}

IRONCONVOY_COMPONENT(SettingsRow) {
    type.field("key", &SettingsRow::key)
        .field("value", &SettingsRow::value)
        .method("Next", &SettingsRow::Next)
        .method("Previous", &SettingsRow::Previous);
}

} // namespace settings
