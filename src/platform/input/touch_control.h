#pragma once
// Base of the on-screen controls (move stick, look pad, buttons). While enabled a control
// is asked once a frame, at the start of the frame, what the fingers do to it; what it
// reports joins the named axes and buttons like any device.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace input {

struct Finger {
    std::int64_t id = 0;
    engine::Vec2 position;      // pixels, y down
    engine::Vec2 last_position; // where it was at the previous frame
    bool began = false;         // touched down since the previous frame
    bool ended = false;         // lifted since the previous frame (still listed this frame)
    bool claimed = false;       // a control follows it
};

// What a control sees and reports during its update.
class TouchFrame {
public:
    explicit TouchFrame(std::vector<Finger>& fingers) : fingers_(fingers) {}
    std::vector<Finger>& fingers() { return fingers_; }
    Finger* find(std::int64_t id);
    // A finger that began inside `area` this frame and nobody follows yet; claims it.
    Finger* claim_new(const ui::Rect& area);
    void add_axis(std::string_view name, float value);
    void press_button(std::string_view name);

private:
    std::vector<Finger>& fingers_;
};

class TouchControl : public engine::Component {
public:
    // Placement when the object has no ui::RectTransform under a canvas: top-left corner
    // and size in pixels of `reference_resolution` (y down), scaled to the screen.
    engine::Vec2 area_position{0, 0};
    engine::Vec2 area_size{200, 200};
    engine::Vec2 reference_resolution{1280, 720};

    ~TouchControl() override;
    void on_enabled() override;
    void on_disabled() override;

    // The control's rectangle on the screen now, in pixels.
    ui::Rect screen_area() const;
    // The finger this control follows: the one it tracks while that finger is down, else a
    // new finger landing in its area. Marks it claimed; nullptr (and not tracking) if none.
    Finger* follow_finger(TouchFrame& frame, bool& tracking, std::int64_t& finger_id) const;
    // Pixels per reference pixel on the current screen.
    float screen_scale() const;

    virtual void update_touch(TouchFrame& frame) = 0;
    // Lets go of any finger (disabled, or the fingers were reset).
    virtual void release() {}

    // The enabled controls, in the order they were enabled.
    static const std::vector<TouchControl*>& enabled_controls();
};

} // namespace input
