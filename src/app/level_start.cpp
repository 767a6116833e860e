/*
 * Prepares the stored preferences and the GameManager singleton so that a run can enter a level
 * without passing through the menus. The level choice comes first and sets gun 0; the shop step,
 * used for bot runs, then overwrites that gun with the best one owned. The shop step gives
 * starting coins if no balance is stored, reads the prices from the scene file, buys at most one
 * gun and selects from what is then owned. The two steps share state only through the preference
 * keys, so a later run on the same data directory sees earlier purchases.
 */
#include "app/level_start.h"

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/json_file.h"
#include "platform/engine/log.h"

#include <climits>
#include <string>

namespace app {

// An existing UnlockedLevel is left alone, so progress already stored in the data directory is not
// reset to level 1.
void choose_level_as_the_menus_would(int level) {
    // Opening the level selection marks the first level open (LevelSelection::on_first_frame);
    // a player who never saw it drops in from high above.
    if (!PreferenceKeys::HasKey(PreferenceKeys::UnlockedLevel)) PreferenceKeys::SetInt(PreferenceKeys::UnlockedLevel, 1);
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level; // LevelSelection::PlayLevel
    game.SessionStatus = 1;
    // PlayerSelection::PlayLevel with the shop's first entry shown: gun 0, character 1.
    PreferenceKeys::SetInt(PreferenceKeys::SelectedGun, 0);
    game.CurrentPlayer = 1;
    engine::log_info("level " + std::to_string(level) + " chosen, with the shop's first gun");
}

int coins_earned_before(int level) {
    // For level 3 the loop adds 300 and 400, giving 700; for level 1 it does not run and the
    // result is 0. Summing in long long lets the cap be applied before the narrowing to int.
    long long coins = 0;
    for (int won = 1; won < level; ++won) coins += (won + 2) * 100LL; // GameController::KillBonus
    return coins > 2'000'000'000LL ? 2'000'000'000 : static_cast<int>(coins);
}

namespace {

// Gun 0 counts as owned without any stored key; the others need a stored 1.
bool owned(int gun) { return gun == 0 || PreferenceKeys::GetInt(PreferenceKeys::Gun(gun)) == 1; }

// Where the bot's choice stands in kBotGunChoice, worst 0; -1 for a gun it does not choose.
int rank(int gun) {
    for (std::size_t k = 0; k < kBotGunChoice.size(); ++k)
        if (kBotGunChoice[k] == gun) return static_cast<int>(k);
    return -1;
}

// Starting from gun 0 is sound because it is always owned and has rank 0, so the result always has
// a valid rank. Owned guns outside kBotGunChoice are ignored.
int best_owned() {
    int best = 0;
    for (int gun : kBotGunChoice)
        if (owned(gun) && rank(gun) > rank(best)) best = gun;
    return best;
}

} // namespace

std::array<int, 8> shop_gun_prices() {
    std::array<int, 8> prices;
    // INT_MAX marks a price that was not read, so short lists and non-integer entries leave their
    // guns out of reach.
    prices.fill(INT_MAX);
    const engine::JsonDocument scene = engine::read_json_file(engine::resolve_asset("scenes/PlayerSelection.json"));
    if (scene.ok && scene.value.contains("objects") && scene.value["objects"].is_array())
        for (const auto& object : scene.value["objects"]) {
            if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) continue;
            for (const auto& c : object["components"]) {
                if (!c.is_object() || c.value("type", "") != "PlayerSelection" || !c.contains("fields")) continue;
                const auto& fields = c["fields"];
                if (!fields.is_object() || !fields.contains("GunPrices") || !fields["GunPrices"].is_array()) continue;
                const auto& list = fields["GunPrices"];
                for (std::size_t i = 0; i < prices.size() && i < list.size(); ++i)
                    if (list[i].is_number_integer()) prices[i] = list[i].get<int>();
                // The first PlayerSelection component with a GunPrices array decides; later ones
                // are not looked at.
                return prices;
            }
        }
    engine::log_warning("shop: the gun shop's prices could not be read (" +
                        (scene.ok ? std::string("no GunPrices") : scene.error) + "); nothing is bought");
    return prices;
}

void shop_as_a_player_would(int level) {
    if (!PreferenceKeys::HasKey(PreferenceKeys::Coins)) {
        const int paid = coins_earned_before(level);
        PreferenceKeys::AddCoins(paid);
        engine::log_info("shop: a player reaching level " + std::to_string(level) + " has won " +
                         std::to_string(paid) + " coins");
    }
    const int coins = PreferenceKeys::GetCoins();
    const std::array<int, 8> prices = shop_gun_prices();
    int buy = -1;
    // The search starts one past the best owned gun, so nothing equal or worse is bought. With gun
    // 1 as the best, k starts at 2 and guns 2 and 5 are considered. Later matches replace earlier
    // ones, so the best affordable gun wins, whatever the order of the prices.
    for (std::size_t k = static_cast<std::size_t>(rank(best_owned())) + 1; k < kBotGunChoice.size(); ++k)
        if (prices[static_cast<std::size_t>(kBotGunChoice[k])] <= coins) buy = kBotGunChoice[k];
    if (buy > 0) {
        const int price = prices[static_cast<std::size_t>(buy)];
        PreferenceKeys::BuyGun(buy, price); // PlayerSelection::BuyGun
        engine::log_info("shop: bought gun " + std::to_string(buy) + " for " + std::to_string(price) + " coins (" +
                         std::to_string(coins - price) + " left)");
    }
    // Asked again after the purchase, so that a gun just bought can be the one selected.
    const int selected = best_owned();
    PreferenceKeys::SetInt(PreferenceKeys::SelectedGun, selected); // PlayerSelection::PlayLevel
    engine::log_info("shop: playing with gun " + std::to_string(selected));
}

} // namespace app
