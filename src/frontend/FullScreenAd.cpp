#include "frontend/FullScreenAd.h"

#include "platform/ui/ui_system.h"

bool FullScreenAdUp() {
    // The ad layer blocks the UI exactly while its overlay is up.
    const ui::UiSystem* ui = ui::UiSystem::current();
    return ui && ui->blocked_by_overlay();
}
