/*
 * Registers the dialogue, sound and game-over records with the engine's reflection, tying a text
 * name to each member so that they can be reached by name. There is no logic here, and the three
 * records don't refer to one another.
 */
#include "level/Game_Dialogues.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

// A member is reachable by name only through its entry here, so one added to the struct needs an
// entry too.
IRONCONVOY_RECORD(Game_Dialogues) {
    type.field("LevelComplete", &Game_Dialogues::LevelComplete)
        .field("FinalComplete", &Game_Dialogues::FinalComplete)
        .field("LevelFailed", &Game_Dialogues::LevelFailed)
        .field("ReasonObject", &Game_Dialogues::ReasonObject)
        .field("GameOverLogo", &Game_Dialogues::GameOverLogo)
        .field("GameOverText", &Game_Dialogues::GameOverText)
        .field("GameExit", &Game_Dialogues::GameExit)
        .field("PauseMenu", &Game_Dialogues::PauseMenu)
        .field("HelpScreen", &Game_Dialogues::HelpScreen)
        .field("LoadingScreen", &Game_Dialogues::LoadingScreen)
        .field("FillBar", &Game_Dialogues::FillBar)
        .field("Timer", &Game_Dialogues::Timer)
        .field("Timer_txt", &Game_Dialogues::Timer_txt)
        .field("InstructionText", &Game_Dialogues::InstructionText)
        .field("autoshot", &Game_Dialogues::autoshot)
        .field("notautoshot", &Game_Dialogues::notautoshot);
}

// BGMusicLoops is a list and is registered whole, as one field.
IRONCONVOY_RECORD(SFX_Objects) {
    type.field("BGMusicLoops", &SFX_Objects::BGMusicLoops)
        .field("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX)
        .field("LevelFailedSFX", &SFX_Objects::LevelFailedSFX)
        .field("CountDown", &SFX_Objects::CountDown);
}

// Both members describe one reason for losing: its picture and its text.
IRONCONVOY_RECORD(GameOver) { type.field("Icon", &GameOver::Icon).field("Reason", &GameOver::Reason); }
