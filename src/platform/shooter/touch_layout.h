#pragma once
// The on-screen controls for touch play: the move stick on the left, the look pad over the
// right of the screen, and buttons for fire, aim, reload, jump, crouch, weapon switch,
// grenade, camera toggle, use and pause. The buttons are enabled before the look pad, so a
// finger that lands on a button is the button's and never also turns the view.
// Shown at start when `visible` or in touch-only play; F2 (or show()) toggles it on a desktop.
// A scene whose HUD has a pause button of its own leaves the layout's out (`pauseButton`).

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

// Where one button sits: reference pixels of 1280 x 720, top-left corner, square.
struct TouchPlace {
    const char* name; // object name, also what a script taps
    const char* button;
    const char* label;
    float x, y, size;
};

class TouchLayout : public engine::Component {
public:
    static constexpr int kButtons = 10;
    using Places = std::array<TouchPlace, kButtons>;
    static const Places& default_places();
    // The places every layout uses: the defaults until the player's own are put here (the
    // settings' touch layout editor); a layout takes them when created and on apply_places().
    static Places& places();
    void apply_places();
    bool visible = false;
    bool pauseButton = true; // false: the scene's HUD has its own, and two would be one too many

    void set_visible(bool on);
    void set_pause_button(bool shown);
    void toggle() { set_visible(!visible); }
    void on_created() override;
    void on_frame() override;
    void on_gui() override; // the buttons' labels

private:
    bool shown(int button) const;
    std::array<engine::Ref<engine::SceneObject>, kButtons> buttons_{};
    engine::Ref<engine::SceneObject> stick_;
    engine::Ref<engine::SceneObject> pad_;
};

} // namespace shooter
