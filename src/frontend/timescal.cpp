/*
 * Sets game time to normal speed on enabling and schedules TimeOn by its registered name, which
 * stops it.
 */
#include "frontend/timescal.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void timescal::on_enabled() {
    engine::time().set_time_scale(1.0f);
    invoke("TimeOn", kRunSeconds);
}

void timescal::TimeOn() { engine::time().set_time_scale(0.0f); }

IRONCONVOY_COMPONENT(timescal) { type.method("TimeOn", &timescal::TimeOn); }
