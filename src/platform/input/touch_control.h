#pragma once
// Base of the on-screen controls (move stick, look pad, buttons). While enabled a control
// is asked once a frame, at the start of the frame, what the fingers do to it; what it
// reports joins the named axes and buttons like any device. How a control looks it only
// describes (look()); the UI draws it, and the UI layout may place it: input does not
// depend on the UI, the UI reads input.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/rect.h"

namespace input {

struct Finger {
    std::int64_t id = 0;
    engine::Vec2 position;      // pixels, y down
    engine::Vec2 last_position; // where it was at the previous frame
    bool began = false;         // touched down since the previous frame
    bool ended = false;         // lifted since the previous frame (still listed this frame)
    bool claimed = false;       // a control follows it
};

// The fingers on the screen this frame (the mouse's and scripted ones too), in the order
// they touched: what a pinch or a swipe reads.
const std::vector<Finger>& touches();

// What a control sees and reports during its update.
class TouchFrame {
public:
    explicit TouchFrame(std::vector<Finger>& fingers) : fingers_(fingers) {}
    std::vector<Finger>& fingers() { return fingers_; }
    Finger* find(std::int64_t id);
    // A finger that began inside `area` this frame and nobody follows yet; claims it.
    Finger* claim_new(const engine::Rect& area);
    void add_axis(std::string_view name, float value);
    void press_button(std::string_view name);

private:
    std::vector<Finger>& fingers_;
};

// One translucent shape of a control's look: a filled circle (`center`, `radius`) or a
// filled rounded rectangle (`rect`), in screen pixels.
struct TouchShape {
    enum class Kind { Circle, Rect };
    Kind kind = Kind::Circle;
    engine::Vec2 center;
    float radius = 0;
    engine::Rect rect;
    engine::Color color;
};

// Where the UI layout puts an object on the screen, or nullopt when it does not place it
// (no RectTransform under a canvas). The UI installs it; without one, controls use their
// own area fields.
using LayoutArea = std::optional<engine::Rect> (*)(const engine::SceneObject& object);
void set_layout_area(LayoutArea source);

// What the UI's groups above an object make of a control there: faded by `alpha`, and
// inert (it takes no finger and lets go of the one it holds) unless `interactable`. The
// UI installs the source; without one, every control is fully shown and live.
struct ControlGroup {
    float alpha = 1.0f;
    bool interactable = true;
};
using GroupSource = ControlGroup (*)(const engine::SceneObject& object);
void set_group_source(GroupSource source);

// The player's touch settings, for every control at once: how opaque the controls are
// drawn (a factor on their colours' alpha), and how fast and which way up a look pad turns.
struct TouchPreferences {
    float opacity = 1.0f;
    float look_gain = 1.0f;
    bool invert_y = false;
};
TouchPreferences& touch_preferences();

class TouchControl : public engine::Component {
public:
    // Placement when the UI layout does not place the object: top-left corner
    // and size in pixels of `reference_resolution` (y down), scaled to the screen.
    engine::Vec2 area_position{0, 0};
    engine::Vec2 area_size{200, 200};
    engine::Vec2 reference_resolution{1280, 720};

    ~TouchControl() override;
    void on_enabled() override;
    void on_disabled() override;

    // The control's rectangle on the screen now, in pixels.
    engine::Rect screen_area() const;
    // Pixels per reference pixel on the current screen (the smaller of the two axes').
    float screen_scale() const;
    // True while a finger that landed on the control stays down.
    bool held() const { return tracking_; }
    // How the groups above it show and gate it now.
    ControlGroup group() const;

    // A control that lies under the others (a look pad over half the screen) is offered new
    // fingers after every other control, whatever the order they were enabled in: a button
    // shown later over it (a vehicle's GET IN) still takes the finger that lands on it.
    virtual bool underlay() const { return false; }

    virtual void update_touch(TouchFrame& frame) = 0;
    // Lets go of any finger (disabled, or the fingers were reset).
    virtual void release() { tracking_ = false; }
    // Appends the shapes that show the control now, in drawing order.
    virtual void look(std::vector<TouchShape>& shapes) const = 0;

    // The enabled controls, in the order they were enabled.
    static const std::vector<TouchControl*>& enabled_controls();

protected:
    // The finger this control follows: the one it tracks while that finger is down, else a
    // new finger landing in its area. Marks it claimed; nullptr (and not tracking) if none.
    Finger* follow_finger(TouchFrame& frame);
    // Screen pixels per reference pixel, along each axis, inside the safe area.
    engine::Vec2 reference_scale() const;

    std::int64_t finger_ = 0;
    bool tracking_ = false;
};

// The enabled control a new finger landing at `point` (pixels) would go to, in the order the
// touch layer offers new fingers (underlays last; inert groups and held controls take
// none), or nullptr.
TouchControl* control_taking(engine::Vec2 point);

} // namespace input
