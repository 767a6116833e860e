/*
 * Steps an object through fixed viewpoints by dividing accumulated frame time by the hold time, so
 * a long frame may skip a view but does not shift the schedule.
 */
#include "world/PreviewTour.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

void PreviewTour::on_first_frame() { show(0); }

void PreviewTour::on_frame() {
    if (positions.empty() || seconds_each <= 0.0f) return;
    elapsed_ += engine::time().delta_time();
    // With four positions held 3 s each, 7.5 s gives floor(2.5) = 2, and 13 s gives 4 % 4 = 0, the
    // first view again.
    const int index = static_cast<int>(std::floor(elapsed_ / seconds_each)) % static_cast<int>(positions.size());
    if (index != shown_) show(index);
}

void PreviewTour::show(int index) {
    if (index < 0 || index >= static_cast<int>(positions.size())) return;
    shown_ = index;
    transform().set_position(positions[static_cast<std::size_t>(index)]);
    if (static_cast<std::size_t>(index) < angles.size())
        transform().set_euler_angles(angles[static_cast<std::size_t>(index)]);
}

IRONCONVOY_COMPONENT(PreviewTour) {
    type.field("positions", &PreviewTour::positions)
        .field("angles", &PreviewTour::angles)
        .field("seconds_each", &PreviewTour::seconds_each);
}
