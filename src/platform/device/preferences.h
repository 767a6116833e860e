#pragma once
// The process-wide preference store, opened on first use at
// data_directory()/"preferences.db".

#include "platform/device/preference_store.h"

namespace device {

PreferenceStore& preferences();

// Closes the process-wide store; the next preferences() reopens it from the data directory
// as it is then (tests, and after the data directory changes).
void reset_preferences();

} // namespace device
