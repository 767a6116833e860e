#pragma once
// Every key the game keeps in the device's preference store, with the value a reader gets
// while the key is absent. All values are 32-bit integers. Read and write keys through
// here so the texts and defaults exist in one place only.

#include <string>
#include <string_view>

class PreferenceKeys {
public:
    PreferenceKeys() = delete;

    static constexpr std::string_view Coins = "coins";                 // coin balance
    static constexpr std::string_view UnlockedLevel = "Currentlevel";  // highest playable level
    static constexpr std::string_view LandingShown = "Currentlevelsss"; // > 0: skip the landing
    static constexpr std::string_view GDPR = "GDPR";                   // 1: ad consent given
    static constexpr std::string_view GameType = "Game Type";          // NPC group to run
    static constexpr std::string_view Muted = "Muted";                 // non-zero: all audio off
    static constexpr std::string_view SelectedGun = "SelectedGun";     // gun for the next level

    // "Gun" followed by the decimal gun number: 1 when gun N is owned.
    static std::string Gun(int number);

    // "GDPR" defaults to 1 (consent given until the player withholds it), every other key to 0.
    static int DefaultOf(std::string_view key);

    // The stored value, or the key's default when it was never written.
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);

    // The coin balance as the game can use it: a negative stored balance is held at 0
    // (logged and written back, so it is told once).
    static int GetCoins();
    // Adds `amount` (negative to spend), saturating at the ends of 32 bits instead of
    // wrapping: a reward at the top of the range leaves the balance at the top.
    static int AddCoins(int amount);
    // Buys gun `number` for `price` coins: ownership and payment in one transaction, so no
    // moment exists where the gun is owned and the coins are not taken.
    static void BuyGun(int number, int price);
    // The highest unlocked level as the game can use it, at least 1 (held and logged).
    static int GetUnlockedLevel();

    static int SaturatingAdd(int a, int b);
};
