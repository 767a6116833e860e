/*
 * Turns a scene value into its name through one table whose index is the build index, hands out
 * that table as the build order, and registers the same names for reflection.
 */
#include "core/Scenes.h"

#include <array>
#include <string_view>

#include "platform/engine/reflection.h"

namespace {

// Entry order must follow the enumerator values, since lookups index by value.
constexpr std::array<std::string_view, 7> kSceneNames = {
    "SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection",
    "GamePlay",     "CutScenZombie", "modeSelection",
};

} // namespace

std::string SceneName(Scenes scene) {
    const auto value = static_cast<std::int32_t>(scene);
    // 6 gives "modeSelection", while -1 and 7 fall through to "-1" and "7".
    if (value >= 0 && static_cast<std::size_t>(value) < kSceneNames.size())
        return std::string(kSceneNames[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

std::vector<std::string> SceneBuildOrder() { return {kSceneNames.begin(), kSceneNames.end()}; }

// Scene files name a target scene by its enumerator name ("MainMenu") or its build index.
IRONCONVOY_ENUM(Scenes) {
    type.value("SplashScreen", Scenes::SplashScreen)
        .value("MainMenu", Scenes::MainMenu)
        .value("LevelSelection", Scenes::LevelSelection)
        .value("PlayerSelection", Scenes::PlayerSelection)
        .value("GamePlay", Scenes::GamePlay)
        .value("CutScenZombie", Scenes::CutScenZombie)
        .value("modeSelection", Scenes::modeSelection);
}
