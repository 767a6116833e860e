#include "platform/device/preferences.h"

#include "platform/device/data_directory.h"

namespace device {
namespace {

PreferenceStore& store() {
    static PreferenceStore instance;
    return instance;
}

} // namespace

PreferenceStore& preferences() {
    PreferenceStore& s = store();
    // A store that fell back to memory stays in memory until reset: retrying every read
    // would log the same failure each frame.
    if (s.backing() == PreferenceStore::Backing::Closed) s.open(data_directory() / "preferences.db");
    return s;
}

void reset_preferences() { store().close(); }

} // namespace device
