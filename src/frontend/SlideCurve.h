#pragma once
// A curve of keys for the slide movers, supplied by the scene file: the value between two
// keys is a straight blend, before the first key the first value, after the last the last.
// No keys read 0 everywhere.

#include <vector>

struct SlideCurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

struct SlideCurve {
    std::vector<SlideCurveKey> keys; // in rising time

    float Evaluate(float time) const;
    // The same value at every time (handy for scenes and tests).
    static SlideCurve Constant(float value);
};
