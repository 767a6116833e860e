/*
 * Turns key names into reads and writes on the device's preference store; nothing is cached here,
 * so that store holds the only state. The coin and level getters pass through HoldAtLeast, so
 * reading them can also write. AddCoins and BuyGun start from the held balance and do their sums
 * in SaturatingAdd.
 */
#include "core/PreferenceKeys.h"

#include <cstdint>
#include <limits>

#include "platform/device/preferences.h"
#include "platform/engine/log.h"

std::string PreferenceKeys::Gun(int number) { return "Gun" + std::to_string(number); }

int PreferenceKeys::DefaultOf(std::string_view key) { return key == GDPR ? 1 : 0; }

int PreferenceKeys::GetInt(std::string_view key) {
    return device::preferences().get_int(key, DefaultOf(key));
}

void PreferenceKeys::SetInt(std::string_view key, int value) {
    device::preferences().set_int(key, value);
}

bool PreferenceKeys::HasKey(std::string_view key) { return device::preferences().has_key(key); }

namespace {

// A stored value below `low` is held at `low`: logged and written back once.
int HoldAtLeast(std::string_view key, int low) {
    const int stored = PreferenceKeys::GetInt(key);
    if (stored >= low) return stored;
    engine::log_warning("Preference \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                        ", below " + std::to_string(low) + "; using " + std::to_string(low));
    PreferenceKeys::SetInt(key, low);
    return low;
}

} // namespace

int PreferenceKeys::SaturatingAdd(int a, int b) {
    // Widened before adding, because int overflow is undefined: 2147483647 + 1 becomes 2147483648
    // here and is then cut to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int PreferenceKeys::GetCoins() { return HoldAtLeast(Coins, 0); }

int PreferenceKeys::AddCoins(int amount) {
    const int balance = SaturatingAdd(GetCoins(), amount);
    SetInt(Coins, balance);
    return balance;
}

void PreferenceKeys::BuyGun(int number, int price) {
    const std::string gun = Gun(number);
    // GetCoins lifts a negative stored balance to 0 before the price comes off; 500 coins at price
    // 200 store 300.
    device::preferences().set_ints({{gun, 1}, {Coins, SaturatingAdd(GetCoins(), -price)}});
}

int PreferenceKeys::GetUnlockedLevel() { return HoldAtLeast(UnlockedLevel, 1); }
