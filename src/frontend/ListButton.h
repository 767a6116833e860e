#pragma once
// One numbered level button: a click chooses its level in the level selection screen.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}

class ListButton : public engine::Component {
public:
    engine::Ref<ui::Text> butonNO; // the label
    int Number = 0;                // the level this button plays

    void SetText(const std::string& text);
    // The argument is what the button binding passes; the level always comes from Number.
    void OnClick(int ignored);
};
