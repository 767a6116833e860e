/*
 * Prepares the gameplay scene for the chosen level and switches between player characters. The
 * first frame copies the level and player numbers from GameManager, hides panels, characters and
 * finish points, places and activates the character, destroys the other levels and then reveals
 * the first objective. The later steps only turn on what the earlier ones turned off, so their
 * order matters. FinishCount is the shared cursor through the objectives, and currentPlayer
 * changes meaning on the way: a 1-based choice until SwitchPlayer stores a 0-based index in it.
 */
#include "level/GameController.h"

#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "frontend/SetActive.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/player_controller.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

namespace {

// A character without a control group is passed over. Several characters may name the same group,
// so the last call for a group decides its state; callers hide first and show afterwards.
void ShowControls(const Player_Attributes& player, bool shown) {
    if (ui::CanvasGroup* controls = player.PlayerControls.get()) {
        controls->alpha = shown ? 1.0f : 0.0f;
        controls->interactable = shown;
        controls->blocks_raycasts = shown;
        // The kit's touch controls and the on-foot HUD draw and take fingers on their own,
        // not through the UI's groups: they switch with the object that carries the group.
        controls->object().set_active(shown);
    }
}

} // namespace

// Level 3 is element 2, and a currentLevel of 0 gives -1 and is refused. The pointer leads into
// Levels, so it must not be kept across a change to that vector's size. Callers have to handle
// nullptr.
Level_Data* GameController::ChosenLevel() {
    const int index = currentLevel - 1;
    if (index >= 0 && index < static_cast<int>(Levels.size())) return &Levels[static_cast<std::size_t>(index)];
    // The scene must hold every playable level; one missing is a scene mistake, told once
    // instead of reading past the list.
    if (!reportedMissingLevel_) {
        reportedMissingLevel_ = true;
        engine::log_error("Level " + std::to_string(currentLevel) + " has not been defined in the inspector !");
    }
    return nullptr;
}

void GameController::on_first_frame() {
    FindPlayerController();
    LeaveOutKitPauseButtons();
    GameManager& game = GameManager::Instance();
    game.GameStatus.reset();
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    // Both numbers must be set before the first ChosenLevel call, which looks the level up by
    // currentLevel. StartLevel and StartPlayer receive the same values, and SwitchPlayer leaves
    // them alone when it later overwrites currentPlayer.
    currentLevel = StartLevel = game.CurrentLevel;
    currentPlayer = StartPlayer = game.CurrentPlayer;

    Level_Data* level = ChosenLevel();
    isTimerEnabled = level && level->isTimeBased;
    SetActive(Game_Elements.Timer, isTimerEnabled);

    if (!game.Initialized) InitializeGame();
    // This has to run before SpawnPlayers: it deactivates every character and its controls, and
    // would hide the one just spawned if it came later.
    InitializeLevel();
    InitializeAudio(nullptr, "FX_AudioSource");
    // The emitter is looked up by the name it was given in the call above, so the two strings must
    // stay the same.
    FX_AudioSource = engine::Ref<engine::SceneObject>(engine::find("FX_AudioSource"));
    SpawnPlayers();
    ActivateLevel();
    // The level pointer is still good here, because ActivateLevel destroys scene objects but
    // leaves the elements of Levels in place.
    if (level && !level->Objectives.empty()) ActivateFinishPoint();
    // The countdown is started by its registered method name, and only after ActivateLevel has put
    // the level's clock into LevelTime.
    if (isTimerEnabled) invoke("GameTimer", 0.0f, 1.0f);
}

void GameController::InitializeGame() {
    FirstRunInitialization::Run();
    set_health_bar_shown(true);
}

// Brings the scene to a known, hidden state and reports gaps in its data. Most gaps are logged and
// passed over; a missing level ends the method early, after the panels and characters have been
// hidden but before any objective or item is touched.
void GameController::InitializeLevel() {
    engine::time().set_time_scale(1.0f);
    for (const auto* panel : {&Game_Elements.LevelComplete, &Game_Elements.FinalComplete, &Game_Elements.LevelFailed,
                              &Game_Elements.GameExit, &Game_Elements.LoadingScreen, &Game_Elements.PauseMenu,
                              &Game_Elements.HelpScreen})
        ::SetActive(*panel, false);
    if (ui::Slider* bar = Game_Elements.FillBar.get()) bar->set_value(0.0f);
    // Automatic fire starts as the player's default, the panel's buttons showing it.
    if (settings::get(settings::keys::AutoFire) != 0)
        autoshoting();
    else
        noauto();

    if (Players.empty()) {
        engine::log_error("No Players have been assigned in the inspector !");
    } else {
        for (const Player_Attributes& player : Players) {
            ::SetActive(player.PlayerObject, false);
            ShowControls(player, false);
        }
    }

    Level_Data* level = ChosenLevel();
    if (!level) return;
    if (level->Objectives.empty()) {
        engine::log_error("No Objectives have been defined in the inspector !");
    } else {
        for (std::size_t i = 0; i < level->Objectives.size(); ++i) {
            const Objectives_Info& objective = level->Objectives[i];
            ::SetActive(objective.FinishPoint, false);
            // An empty instruction is only a warning: the objective still counts, and
            // ShowInstruction will put the empty text on screen. The objective number in the
            // message counts from 1.
            if (objective.Instruction.empty())
                engine::log_warning("Please write insctruction for Level->" +
                                    std::to_string(GameManager::Instance().CurrentLevel) + " Objective->" +
                                    std::to_string(i + 1) + " in the inspector !");
        }
    }
    // An item without a spawn point passes nullptr and so stays where the scene put it.
    for (const ItemSpawner& item : level->Items)
        SetPlayerPosition(item.Item.get(), item.SpawnPoint ? &item.SpawnPoint->transform() : nullptr);
    if (level->GiveReward && level->RewardLevels.empty())
        engine::log_error("No Rewards have been defined in the inspector !");
}

// Creates the emitter for level effects under "SFXController", taking over that object's position
// and rotation. The first parameter is unused. A missing parent is logged, but the emitter is made
// all the same, so the lookup that follows in on_first_frame still has an object to find.
void GameController::InitializeAudio(engine::SceneObject* /*obj*/, const std::string& name) {
    engine::SceneObject* parent = engine::find("SFXController");
    AudioSource_Parent = engine::Ref<engine::SceneObject>(parent);
    engine::SceneObject& emitter = object().scene().create_object(name);
    if (parent) {
        emitter.transform().set_position(parent->transform().position());
        emitter.transform().set_rotation(parent->transform().rotation());
        emitter.transform().set_parent(&parent->transform());
    } else {
        engine::log_error("No object named \"SFXController\" in the scene: level sounds play at the origin");
    }
    audio::AudioSource* source = emitter.add_component<audio::AudioSource>();
    source->play_on_awake = false;
    source->priority = 128;
}

// Places the level's characters and switches to the one to be played. It must read currentPlayer
// before SwitchPlayer runs, while the value is still the 1-based choice.
void GameController::SpawnPlayers() {
    const int count = static_cast<int>(Players.size());
    if (count == 0) return;
    // With 8 characters, choice 8 gives 7 and passes, while choice 9 gives 8 and is refused.
    if (currentPlayer - 1 >= count) {
        engine::log_error("Player->" + std::to_string(currentPlayer) + " has not been assigned in the inspector !");
        return;
    }
    Level_Data* level = ChosenLevel();
    if (!level) return;
    auto spawn_point = [](const PlayerSpawn& spawn) {
        return spawn.SpawnPoint ? &spawn.SpawnPoint->transform() : nullptr;
    };
    const PlayerSpawn& primary = level->PrimaryPlayer;
    if (primary.PlayerIndex < 0 || primary.PlayerIndex >= count) {
        engine::log_error("Player at Index->" + std::to_string(primary.PlayerIndex) +
                          " has not been assigned in the inspector !");
    } else {
        // A level started from the menus plays the character chosen there, wherever the
        // level's own primary character would have stood.
        const int chosen = GameManager::Instance().SessionStatus == 1 ? currentPlayer - 1 : primary.PlayerIndex;
        // Only the lower end needs a test: the checks above already hold both possible indices
        // below count, but a currentPlayer of 0 would give -1. The move comes before the switch,
        // so the character is already at its spawn point when it is activated.
        if (chosen >= 0)
            SetPlayerPosition(Players[static_cast<std::size_t>(chosen)].PlayerObject.get(), spawn_point(primary));
        SwitchPlayer(chosen, true); // reports a choice that names no character
    }

    if (!level->EnableSecondarySpawns) return;
    if (level->SecondaryPlayers.empty()) {
        engine::log_warning("You have not specified any secondary players for Level->" + std::to_string(currentLevel));
        return;
    }
    // Secondary characters are only moved to their points, not activated; they stay hidden until a
    // switch picks them. A bad entry is logged and skipped, and the rest are still placed.
    for (const PlayerSpawn& secondary : level->SecondaryPlayers) {
        if (secondary.PlayerIndex == primary.PlayerIndex)
            engine::log_error("Secondary player at Index->" + std::to_string(secondary.PlayerIndex) +
                              " already specified as primary !");
        else if (secondary.PlayerIndex < 0 || secondary.PlayerIndex >= count)
            engine::log_error("Player at Index->" + std::to_string(secondary.PlayerIndex) +
                              " has not been assigned in the inspector !");
        else
            SetPlayerPosition(Players[static_cast<std::size_t>(secondary.PlayerIndex)].PlayerObject.get(),
                              spawn_point(secondary));
    }
}

// Keeps the chosen level and destroys the others for the rest of the scene's life. If currentLevel
// matches no element, every level is destroyed.
void GameController::ActivateLevel() {
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        Level_Data& level = Levels[i];
        if (static_cast<int>(i) == currentLevel - 1) {
            ::SetActive(level.LevelObject, true);
        } else {
            // The spawn point is a reference of its own beside the level's root, so it is
            // destroyed separately. A level must therefore not share its primary spawn point with
            // the chosen one, or that one loses it.
            if (engine::SceneObject* spawn = level.PrimaryPlayer.SpawnPoint.get()) engine::destroy(*spawn);
            if (engine::SceneObject* root = level.LevelObject.get()) engine::destroy(*root);
        }
    }
    GameManager& game = GameManager::Instance();
    // Level 1 gives 3 and level 5 gives 7. This count is independent of the size of the level's
    // Objectives list, which drives the finish points.
    game.Objectives = game.CurrentLevel + 2; // as many as the level has enemies
    ObjectivesLeft = game.Objectives;
    // A level of 2 minutes and 30 seconds gives 150. Without a chosen level, LevelTime keeps its
    // earlier value.
    if (Level_Data* level = ChosenLevel())
        LevelTime = static_cast<float>(level->Seconds + level->Minutes * 60);
}

// Moves on by one objective per call. With three objectives and FinishCount at 0, the first call
// shows point 0, the second swaps it for point 1, the third swaps that for point 2, and the fourth
// hides point 2. FinishCount then stays at 3, so further calls just repeat that hide.
void GameController::ActivateFinishPoint() {
    Level_Data* level = ChosenLevel();
    if (!level || level->Objectives.empty()) return;
    const int count = static_cast<int>(level->Objectives.size());
    auto finish_point = [&](int i) { return level->Objectives[static_cast<std::size_t>(i)].FinishPoint; };
    if (FinishCount == 0) {
        ::SetActive(finish_point(0), true);
        ShowInstruction();
    } else if (FinishCount < count) {
        ::SetActive(finish_point(FinishCount - 1), false);
        ::SetActive(finish_point(FinishCount), true);
        // This comes last because it raises FinishCount, which the two lines above use as the
        // index of the new point.
        ShowInstruction();
    } else {
        ::SetActive(finish_point(count - 1), false);
    }
}

void GameController::ShowInstruction() {
    Level_Data* level = ChosenLevel();
    if (level && FinishCount >= 0 && FinishCount < static_cast<int>(level->Objectives.size()))
        if (ui::Text* line = Game_Elements.InstructionText.get())
            line->text = level->Objectives[static_cast<std::size_t>(FinishCount)].Instruction;
    // The cursor advances even when there was no text to show. A call from outside
    // ActivateFinishPoint therefore skips an objective's finish point.
    ++FinishCount;
}

// Copies position and rotation but not scale. Either pointer may be null, which leaves the object
// where it is; callers rely on this for unset references. Level items are placed through it too.
void GameController::SetPlayerPosition(engine::SceneObject* Player, engine::Transform* Position) {
    if (!Player || !Position) return;
    Player->transform().set_position(Position->position());
    Player->transform().set_rotation(Position->rotation());
}

// PlayerIndex is 0-based. isActive says whether to hide the outgoing character; the new one is
// activated either way. A bad index is logged and changes nothing, so the present character stays
// in play.
void GameController::SwitchPlayer(int PlayerIndex, bool isActive) {
    if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) {
        engine::log_error("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
        return;
    }
    // The old character must be hidden before ActivatePlayer points PlayerMain at the new one,
    // since that is the only record of who was active.
    if (isActive) ::SetActive(PlayerMain, false);
    currentPlayer = PlayerIndex;
    SwitchControls();
    ActivatePlayer(currentPlayer);
}

// Reads currentPlayer as a 0-based index, so it belongs after SwitchPlayer has stored one. With
// the 1-based starting value 1 it would pick element 1, the second character.
void GameController::SwitchControls() {
    // Characters share controls (the soldier is eight of them, the vehicles share the
    // driving layout): every other character's controls go first, so hiding them cannot
    // hide the current one's again.
    for (std::size_t i = 0; i < Players.size(); ++i)
        if (static_cast<int>(i) != currentPlayer) ShowControls(Players[i], false);
    if (currentPlayer >= 0 && currentPlayer < static_cast<int>(Players.size())) {
        ::SetActive(Players[static_cast<std::size_t>(currentPlayer)].PlayerObject, true);
        ShowControls(Players[static_cast<std::size_t>(currentPlayer)], true);
    }
}

// Records the character in PlayerMain and activates it, nothing more: the previous character,
// currentPlayer and the controls are left to SwitchPlayer. An index out of range is ignored
// without a log line.
void GameController::ActivatePlayer(int PlayerIndex) {
    if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) return;
    PlayerMain = Players[static_cast<std::size_t>(PlayerIndex)].PlayerObject;
    ::SetActive(PlayerMain, true);
}

// Hides whichever character PlayerMain refers to, whatever index is passed, and does nothing when
// isActive is false. PlayerMain keeps its reference, and the controls stay as they are.
void GameController::DeactivatePlayer(int /*PlayerIndex*/, bool isActive) {
    if (isActive) ::SetActive(PlayerMain, false);
}

// The strings are the names by which members are reached at run time: on_first_frame starts the
// countdown through "GameTimer", so renaming that entry means changing the invoke call as well.
IRONCONVOY_COMPONENT(GameController) {
    type.field("PreviousScene", &GameController::PreviousScene)
        .field("NextScene", &GameController::NextScene)
        .field("Players", &GameController::Players)
        .field("Game_Elements", &GameController::Game_Elements)
        .field("SFX_Elements", &GameController::SFX_Elements)
        .field("PlayableLevels", &GameController::PlayableLevels)
        .field("Levels", &GameController::Levels)
        .field("ReasonBased", &GameController::ReasonBased)
        .field("States", &GameController::States)
        .field("GameWinDelay", &GameController::GameWinDelay)
        .field("GameLooseDelay", &GameController::GameLooseDelay)
        .field("SequenceID", &GameController::SequenceID)
        .field("minutes", &GameController::minutes)
        .field("seconds", &GameController::seconds)
        .field("time", &GameController::time)
        .field("currentLevel", &GameController::currentLevel)
        .field("currentPlayer", &GameController::currentPlayer)
        .field("FinishCount", &GameController::FinishCount)
        .field("isTimerEnabled", &GameController::isTimerEnabled)
        .field("Rewardamount", &GameController::Rewardamount)
        .field("TimerPaused", &GameController::TimerPaused)
        .field("StartLevel", &GameController::StartLevel)
        .field("StartPlayer", &GameController::StartPlayer)
        .field("ObjectivesLeft", &GameController::ObjectivesLeft)
        .field("LevelTime", &GameController::LevelTime)
        .field("reward", &GameController::reward)
        .field("TimePerct", &GameController::TimePerct)
        .method("GameTimer", &GameController::GameTimer)
        .method("ActivateFinishPoint", &GameController::ActivateFinishPoint)
        .method("ShowInstruction", &GameController::ShowInstruction)
        .method("SwitchControls", &GameController::SwitchControls)
        .method("ActivatePlayer", &GameController::ActivatePlayer)
        .method("PauseGame", &GameController::PauseGame)
        .method("ResumeGame", &GameController::ResumeGame)
        .method("RetryLevel", &GameController::RetryLevel)
        .method("NextLevel", &GameController::NextLevel)
        .method("MainMenu", &GameController::MainMenu)
        .method("shopscene", &GameController::shopscene)
        .method("autoshoting", &GameController::autoshoting)
        .method("noauto", &GameController::noauto)
        .method("ShowAds", &GameController::ShowAds);
}
