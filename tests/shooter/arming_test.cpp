// The gameplay scene arms the player's inventory from the gun shop's choices: slots 2..9
// are the shop's guns, "GunN" = 1 owns slot N + 2, "SelectedGun" + 2 is drawn first.

#include "core/PreferenceKeys.h"
#include "level/GamePlayManager.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/scene_object.h"
#include "shooter/range_fixture.h"
#include "support/temp_dir.h"

namespace {

TEST(ShooterArming, TheShopsChoicesOwnAndSelectSlots) {
    struct Case {
        const char* label;
        int bought;   // gun number with "GunN" = 1, or -1
        int selected; // "SelectedGun", or -1 to leave it absent
        int slot;     // drawn at start
    } cases[] = {{"gun 3 bought and chosen", 3, 3, 5}, {"nothing bought, nothing chosen", -1, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        device::set_data_directory(dir.path());
        device::reset_preferences();
        if (c.bought >= 0) PreferenceKeys::SetInt(PreferenceKeys::Gun(c.bought), 1);
        if (c.selected >= 0) PreferenceKeys::SetInt(PreferenceKeys::SelectedGun, c.selected);
        rangetest::Range r(10);
        for (int slot = 3; slot < 10; ++slot) r.inventory->weapon_in_slot(slot)->owned = false;
        {
            engine::ConstructionBatch batch(r.engine);
            r.object("GamePlayManager").add_component<GamePlayManager>()->weapon = r.inventory;
        }
        r.start();
        EXPECT_EQ(r.inventory->current, c.slot);
        for (int slot = 3; slot < 10; ++slot)
            EXPECT_EQ(r.inventory->weapon_in_slot(slot)->owned, slot == c.bought + 2) << slot;
        device::reset_preferences();
    }
}

} // namespace
