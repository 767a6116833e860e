#pragma once
// A horizontal slider: a track, a fill up to the value and a handle. Dragging along the
// track sets the value; handlers run whenever the value changes.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handler.h"
#include "platform/engine/math.h"

namespace ui {

class Slider : public engine::Component {
public:
    float value = 0.0f; // between min_value and max_value
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    bool interactable = true;
    engine::Color background_color{0.25f, 0.25f, 0.25f, 1.0f};
    engine::Color fill_color{0.9f, 0.9f, 0.9f, 1.0f};
    engine::Color handle_color = engine::Color::white();
    engine::Color disabled_color{0.6f, 0.6f, 0.6f, 0.5f};
    float handle_width = 20.0f; // canvas units; the handle is as high as the slider
    std::vector<engine::Handler> on_value_changed;

    // Clamped (and rounded for whole numbers); handlers run when it changes.
    void set_value(float v);
    // 0..1 along the track.
    float normalized_value() const;
    void set_normalized_value(float t);
};

} // namespace ui
