/*
 * Turns elapsed time into a station index each frame and moves the camera only when that index
 * changes.
 */
#include "frontend/ArtShowcase.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

void ArtShowcase::on_first_frame() { show(0); }

void ArtShowcase::on_frame() {
    // An empty list would make the modulo below divide by zero; a time of zero or less holds the
    // first station.
    if (stations.empty() || seconds_per_station <= 0.0f) return;
    clock_ += engine::time().unscaled_delta_time();
    const int count = static_cast<int>(stations.size());
    // With 3 s a station and 4 stations, 13.5 s gives 4, which wraps to 0.
    show(static_cast<int>(std::floor(clock_ / seconds_per_station)) % count);
}

void ArtShowcase::show(int station) {
    engine::SceneObject* cam = camera.get();
    // A missing camera returns before shown_ is set, so a later frame tries again.
    if (!cam || station == shown_ || station < 0 || station >= static_cast<int>(stations.size())) return;
    shown_ = station;
    const float pitch = station < static_cast<int>(pitches.size()) ? pitches[static_cast<std::size_t>(station)] : 12.0f;
    cam->transform().set_position(stations[static_cast<std::size_t>(station)]);
    cam->transform().set_euler_angles({pitch, 0, 0});
}

IRONCONVOY_COMPONENT(ArtShowcase) {
    type.field("camera", &ArtShowcase::camera)
        .field("stations", &ArtShowcase::stations)
        .field("pitches", &ArtShowcase::pitches)
        .field("seconds_per_station", &ArtShowcase::seconds_per_station);
}
