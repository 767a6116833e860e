#pragma once
// `--level N`: the choices the level selection and the gun shop make before PLAY loads
// "GamePlay" (the level, a session started from the menus, the shop's first gun and its
// player character), so a run can go straight into a level through the game's own start.

#include <array>

namespace app {

void choose_level_as_the_menus_would(int level);

// The shop's prices, gun 0 to 7, as the gun shop scene sets them (its `PlayerSelection`'s
// `GunPrices`, read from the scene file under the asset root); an unreadable file or a
// missing price reads as a gun nobody can afford, logged.
std::array<int, 8> shop_gun_prices();

// The guns the bot buys, worst first: the pistol, the SMG, the assault rifle, the machine
// gun (each dearer and better in a fight against a level's soldiers). It leaves out the
// shotgun (its pellets scatter beyond its 22 m stand), the bolt-action sniper rifle (lost 2
// of 3 seeds of level 19 where the rifles won all) and the launchers (18 grenades or 7 rockets
// for a level of n + 2 soldiers: the rocket launcher lost levels 19, 50 and 100 every time).
inline constexpr std::array<int, 4> kBotGunChoice{0, 1, 2, 5};

// The coins a player has been paid for winning levels 1 to level - 1: each win pays the
// kill bonus for its level + 2 enemies (head shots, which pay more, left out).
int coins_earned_before(int level);

// The bot at level N plays as a player who got there would: on a data directory that never
// held a coin balance it is paid what levels 1 to N - 1 pay; then it buys the best gun it
// can afford in the shop (if better than its best) and selects its best, through the keys
// the shop writes ("GunN", "coins", "SelectedGun"). Logs what it bought.
void shop_as_a_player_would(int level);

} // namespace app
