#pragma once
// The gameplay scene's panels and HUD texts that the level controller drives, its sounds,
// and the reasons a level can be lost (indexed by the reason passed to GameLoose).

#include <string>
#include <vector>

#include "platform/engine/asset_path.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Image;
class Slider;
class Text;
}

// Each result panel holds "Title/TotalKills", "Title/Reward" and the head-shot count under
// "Title/HeadShootBg" (win panels) or "Title/HeadshootBg" (failed panel).
struct Game_Dialogues {
    engine::Ref<engine::SceneObject> LevelComplete;
    engine::Ref<engine::SceneObject> FinalComplete; // after the last playable level
    engine::Ref<engine::SceneObject> LevelFailed;
    engine::Ref<engine::SceneObject> ReasonObject;
    engine::Ref<ui::Image> GameOverLogo;
    engine::Ref<ui::Text> GameOverText;
    engine::Ref<engine::SceneObject> GameExit;
    engine::Ref<engine::SceneObject> PauseMenu;
    engine::Ref<engine::SceneObject> HelpScreen;
    engine::Ref<engine::SceneObject> LoadingScreen; // activating it starts the load out
    engine::Ref<ui::Slider> FillBar;
    engine::Ref<engine::SceneObject> Timer; // active only in timed levels
    engine::Ref<ui::Text> Timer_txt;        // "MM:SS"
    engine::Ref<ui::Text> InstructionText;
    engine::Ref<engine::SceneObject> autoshot;    // shown while automatic fire is off
    engine::Ref<engine::SceneObject> notautoshot; // shown while it is on
};

struct SFX_Objects {
    std::vector<engine::Ref<engine::SceneObject>> BGMusicLoops; // all off when the level ends
    engine::AssetPath LevelCompleteSFX;
    engine::AssetPath LevelFailedSFX;
    engine::Ref<engine::SceneObject> CountDown; // on during the last 15 s of a timed level
};

struct GameOver {
    engine::AssetPath Icon; // sprite shown in GameOverLogo
    std::string Reason;     // shown in GameOverText
};
