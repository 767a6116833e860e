#pragma once
// The device back key (Escape on a desktop) on a menu screen: it closes the topmost panel
// that is open, and with none open does what the screen's own back button does. A panel
// is listed either by its close button (which is clicked, so the panel's own handler runs)
// or by the panel itself (which is closed). A full-screen ad takes the key before this.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Button;
}

class BackKey : public engine::Component {
public:
    // Topmost first: what the key closes, the first one open wins.
    std::vector<engine::Ref<engine::SceneObject>> Layers;
    // Clicked when no layer is open; none: the key does nothing then.
    engine::Ref<ui::Button> BackButton;

    void on_frame() override;
    // What one press does; the frame's key press runs it.
    void Press();
};
