#pragma once
// The touch layout editor: the on-foot touch buttons drawn where they sit, over a dimmed
// screen. A finger (or the mouse) drags a button to a new place; LARGER and SMALLER
// resize the last one touched; RESET puts every button back. Each change is stored at
// once (TouchPlaces.h) and kept inside the safe area, so the game's layout follows it.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/rect.h"
#include "platform/shooter/touch_layout.h"

namespace settings {

class TouchLayoutEditor : public engine::Component {
public:
    void on_enabled() override;
    void on_frame() override;
    void on_gui() override;
    void Larger();
    void Smaller();
    void ResetLayout();

    // Where a place of the reference screen is on this screen, in pixels.
    static engine::Rect screen_rect(const shooter::TouchPlace& place);
    int selected() const { return selected_; }

private:
    void Resize(float by);
    int selected_ = 0;
    int dragging_ = -1;
    std::int64_t finger_ = 0;
    std::int64_t seen_ = -1; // the newest finger looked at
    engine::Vec2 last_{};
};

} // namespace settings
