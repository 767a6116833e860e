#include "app/save_notice.h"

#include "platform/device/preferences.h"
#include "platform/ui/notice.h"

namespace app {

void SaveNotice::after_frame() {
    device::PreferenceStore& store = device::preferences();
    if (!store.saving_blocked()) return;
    store.retry_pending(); // at most every few seconds, and never waits
    if (store.saving_blocked() && !told_) {
        told_ = true;
        ui::show_notice(kText, 6.0f);
    }
}

} // namespace app
