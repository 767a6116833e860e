#include "core/Scenes.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 7> kSceneNames = {
    "SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection",
    "GamePlay",     "CutScenZombie", "modeSelection",
};

} // namespace

std::string SceneName(Scenes scene) {
    const auto value = static_cast<std::int32_t>(scene);
    if (value >= 0 && static_cast<std::size_t>(value) < kSceneNames.size())
        return std::string(kSceneNames[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

std::vector<std::string> SceneBuildOrder() { return {kSceneNames.begin(), kSceneNames.end()}; }
