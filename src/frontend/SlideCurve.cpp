/*
 * Evaluates a keyed curve by scanning for the segment that holds the given time, and registers
 * both records for scene files.
 */
#include "frontend/SlideCurve.h"

#include "platform/engine/reflection.h"

float SlideCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const SlideCurveKey& a = keys[i - 1];
        const SlideCurveKey& b = keys[i];
        // The segment ends at the first key not before `time`, so of two keys at the same time the
        // earlier answers there.
        if (time > b.time) continue;
        const float span = b.time - a.time;
        if (span <= 0.0f) return b.value; // a step
        // Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.25 = 2.5.
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
    return keys.back().value;
}

SlideCurve SlideCurve::Constant(float value) { return SlideCurve{{{0.0f, value}}}; }

IRONCONVOY_RECORD(SlideCurveKey) {
    type.field("time", &SlideCurveKey::time).field("value", &SlideCurveKey::value);
}
IRONCONVOY_RECORD(SlideCurve) { type.field("keys", &SlideCurve::keys); }
