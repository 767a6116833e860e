#pragma once
// Fuzz targets read broken input on purpose: the log lines it causes go nowhere, so the
// fuzzer's own output stays readable. The lines are still built, so their code runs too.

#include "platform/engine/log.h"

namespace fuzzing {

inline void silence_log() {
    static bool done = [] {
        engine::set_default_stderr_output(false);
        return true;
    }();
    (void)done;
}

} // namespace fuzzing
