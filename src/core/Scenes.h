#pragma once
// The game's scenes in build order. Scenes are loaded by the enumerator's name, so each
// name is the scene's name and each value its build index.

#include <cstdint>
#include <string>
#include <vector>

enum class Scenes : std::int32_t {
    SplashScreen = 0,
    MainMenu = 1,
    LevelSelection = 2,
    PlayerSelection = 3,
    GamePlay = 4,
    CutScenZombie = 5,
    modeSelection = 6,
};

// The enumerator's name. A value outside the enumeration gives its decimal number, which
// no scene carries, so loading it is refused and logged by the engine.
std::string SceneName(Scenes scene);

// Every scene name, index = build index.
std::vector<std::string> SceneBuildOrder();
