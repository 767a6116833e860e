#include "core/PreferenceKeys.h"

#include "platform/device/preferences.h"

std::string PreferenceKeys::Gun(int number) { return "Gun" + std::to_string(number); }

int PreferenceKeys::DefaultOf(std::string_view key) { return key == GDPR ? 1 : 0; }

int PreferenceKeys::GetInt(std::string_view key) {
    return device::preferences().get_int(key, DefaultOf(key));
}

void PreferenceKeys::SetInt(std::string_view key, int value) {
    device::preferences().set_int(key, value);
}

bool PreferenceKeys::HasKey(std::string_view key) { return device::preferences().has_key(key); }
