#pragma once
// The on-screen controls for touch play: the move stick on the left, the look pad over the
// right of the screen, and buttons for fire, aim, reload, jump, crouch, weapon switch,
// grenade, camera toggle, use and pause. The buttons are enabled before the look pad, so a
// finger that lands on a button is the button's and never also turns the view.
// Shown at start when `visible` or in touch-only play; F2 (or show()) toggles it on a desktop.

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

class TouchLayout : public engine::Component {
public:
    static constexpr int kButtons = 10;
    bool visible = false;

    void set_visible(bool on);
    void toggle() { set_visible(!visible); }
    void on_created() override;
    void on_frame() override;
    void on_gui() override; // the buttons' labels

private:
    std::array<engine::Ref<engine::SceneObject>, kButtons> buttons_{};
    engine::Ref<engine::SceneObject> stick_;
    engine::Ref<engine::SceneObject> pad_;
};

} // namespace shooter
