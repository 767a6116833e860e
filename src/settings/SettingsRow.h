#pragma once
// One row of the settings screen: the setting's label, its value and the two arrows that
// step it. The value text follows the stored value while the row is shown, so a change
// made elsewhere (a preset, the menu's sound icon, the privacy panel) shows at once.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}

namespace settings {

class SettingsRow : public engine::Component {
public:
    std::string key; // a key of SettingKeys.h
    engine::Ref<ui::Text> value;

    void on_enabled() override;
    void on_frame() override;
    void Next();
    void Previous();

private:
    void Show();
    int shown_ = -1;
    bool shown_once_ = false;
};

} // namespace settings
