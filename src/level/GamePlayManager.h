#pragma once
// Sits beside the level controller: instantiates the level's template, resets the level's
// statistics on its first frame and keeps the in-level coin counter on screen. The
// statistics are static so that the kit's damage hooks and the end of the level share them.

#include <cstdint>
#include <vector>

#include "level/EnvironmentData.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}
namespace shooter {
class WeaponInventory;
}

class GamePlayManager : public engine::Component {
public:
    static engine::Ref<GamePlayManager> instance; // the first one alive

    std::vector<EnvironmentData> arrayOfEnviornment;
    EnvironmentData currentLoadedEnvironment;
    engine::Ref<engine::SceneObject> IntroPanel;
    engine::Ref<ui::Text> RemainingCoins; // shows Coins followed by "$"
    engine::Ref<shooter::WeaponInventory> weapon; // the player's, armed from the gun shop's choices

    static std::int32_t TotalEnimes; // enemies left; nothing decides on it
    static std::int32_t HeadShoots;  // kills by a hit to the head
    static std::int32_t Totalkills;

    // Coins picked up in this level: display only, the end of the level pays the bonus.
    std::int32_t Coins() const { return coins_; }
    void SetCoins(std::int32_t value);

    void on_created() override;
    void on_first_frame() override;

    void intro_panel(bool show);
    void Retry();
    void SpawnRnadom();
    // Owns the shop's bought guns (slots 2..9) and selects "SelectedGun" + 2.
    void ArmFromShop();

private:
    std::int32_t coins_ = 0;
};
