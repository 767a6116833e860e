/*
 * Writes the stored coin count into the text on enabling, so 250 shows as "$250" and no stored
 * value as "$0"; it does not follow later changes.
 */
#include "level/CoinsManager.h"

#include <string>

#include "core/PreferenceKeys.h"
#include "platform/device/preferences.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

void CoinsManager::on_enabled() {
    if (ui::Text* text = coinCounterText.get())
        text->text = "$" + std::to_string(device::preferences().get_int(PreferenceKeys::Coins, 0));
}

IRONCONVOY_COMPONENT(CoinsManager) { type.field("coinCounterText", &CoinsManager::coinCounterText); }
