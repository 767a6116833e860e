// Objectives, the countdown and the end of a level.

#include <cstdio>

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "frontend/SetActive.h"
#include "level/GameController.h"
#include "level/GamePauseMenu.h"
#include "level/GamePlayManager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/handler.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr float kWarningSeconds = 15.0f;
constexpr float kAdsDelaySeconds = 20.0f;
// Lost() compares this with GameStatus letter for letter, so the spelling has to equal the text
// stored there.
constexpr const char* kLost = "Loose";
const engine::Color kTimerWarningColour{1.0f, 0.0f, 0.0f, 1.0f};

// GameStatus is an optional: while it holds no value the comparison is false, so an undecided
// level does not count as lost.
bool Lost() { return GameManager::Instance().GameStatus == kLost; }

// The first text at or below `path` under `panel`.
ui::Text* TextUnder(engine::SceneObject& panel, const char* path) {
    engine::Transform* child = panel.transform().find(path);
    return child ? child->object().get_component_in_children<ui::Text>(true) : nullptr;
}

} // namespace

// The halving is integer division and comes before the multiplication, so an odd head shot adds
// nothing: 7 kills with 3 head shots give (7 + 1) * 100 = 800.
std::int32_t GameController::KillBonus() {
    return (GamePlayManager::Totalkills + GamePlayManager::HeadShoots / 2) * 100;
}

// One call is one second of the level. The clock moves only while the level is undecided and
// objectives remain, but the text is rewritten on every unpaused call.
void GameController::GameTimer() {
    if (TimerPaused) return;
    GameManager& game = GameManager::Instance();
    // The loss below tests for exactly zero, so LevelTime has to start as a whole number: 2 goes
    // to 1 and then 0, while 2.5 goes to 0.5 and then -0.5 and never meets the test.
    if (LevelTime >= 0.0f && !Lost() && game.Objectives >= 1) LevelTime -= 1.0f;
    const int whole = static_cast<int>(LevelTime);
    // 125 seconds become 2 and 5, shown as "02:05".
    minutes = whole / 60;
    seconds = whole % 60;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    time = text;
    ui::Text* timer_text = Game_Elements.Timer_txt.get();
    if (timer_text) timer_text->text = time;

    if (LevelTime > 0.0f && LevelTime <= kWarningSeconds) {
        if (timer_text) timer_text->color = kTimerWarningColour;
        SetActive(SFX_Elements.CountDown, true);
        // With the last objective done the clock stands still, perhaps inside the warning window,
        // where the line above would have turned the sound on again.
        if (game.Objectives <= 0) SetActive(SFX_Elements.CountDown, false);
    } else if (LevelTime == 0.0f && !Lost() && game.Objectives >= 1) {
        SetActive(SFX_Elements.CountDown, false);
        game.GameLoose(0); // time is up
    }
}

// Sorts the level into still running, lost or won from the objective count and the status. Only
// the last two start OnLevelStatus, which brings up the result panel after a delay.
void GameController::OnLevelCheck(int reasonIndex) {
    GameManager& game = GameManager::Instance();
    ObjectivesLeft = game.Objectives;
    Level_Data* level = ChosenLevel();
    const bool has_objectives = level && !level->Objectives.empty();

    if (game.Objectives >= 1 && !Lost()) {
        if (has_objectives)
            ActivateFinishPoint();
        else
            engine::log_warning("No Objectives have been defined in the inspector !");
        return;
    }
    // What gets here is either lost or has no objective left. A count below zero without a loss
    // returns and decides nothing; exactly zero goes on to the win.
    if (game.Objectives != 0) {
        if (!Lost()) return;
        set_health_bar_shown(false);
        DisableAudio();
        // reasonIndex matters only here, on a loss in a level that shows reasons; the other
        // outcomes ignore it.
        if (ReasonBased) SetGameOverReason(reasonIndex);
        PlayOnce(SFX_Elements.LevelFailedSFX);
        start_routine(OnLevelStatus());
        return;
    }
    // Every objective done: won, whatever the outcome marker says.
    if (has_objectives)
        ActivateFinishPoint();
    else
        engine::log_warning("No Objectives have been defined in the inspector !");
    if (level && level->GiveReward) GiveRewards();
    DisableAudio();
    PlayOnce(SFX_Elements.LevelCompleteSFX);
    start_routine(OnLevelStatus());
}

void GameController::SetGameOverReason(int reasonIndex) {
    // An index outside States is logged and leaves the reason box as it was. The check has to come
    // before the cast, which would turn -1 into a huge index.
    if (reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
        engine::log_error("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
        return;
    }
    const GameOver& reason = States[static_cast<std::size_t>(reasonIndex)];
    SetActive(Game_Elements.ReasonObject, true);
    if (ui::Image* logo = Game_Elements.GameOverLogo.get()) logo->sprite = reason.Icon.path;
    if (ui::Text* text = Game_Elements.GameOverText.get()) text->text = reason.Reason;
}

void GameController::DisableAudio() {
    for (const auto& loop : SFX_Elements.BGMusicLoops) SetActive(loop, false);
}

// The sound is optional: without an emitter, an audio source, a clip path or a clip found for it,
// nothing plays and the level's end goes on.
void GameController::PlayOnce(const engine::AssetPath& clip) {
    engine::SceneObject* emitter = FX_AudioSource.get();
    audio::AudioSource* source = emitter ? emitter->get_component<audio::AudioSource>() : nullptr;
    if (!source || clip.empty()) return;
    if (audio::ClipHandle sound = audio::find_clip(clip)) source->play_one_shot(std::move(sound));
}

// A decided level has nothing to pause (the pause menu opens no more): a pause button left
// over the result panel would be a button that does nothing.
void GameController::HidePauseButtons() {
    // A pause button is known by its wiring, not its name: a click handler that calls "Open" on an
    // object holding a GamePauseMenu.
    for (ui::Button* button : engine::find_components<ui::Button>())
        for (const engine::Handler& click : button->on_click)
            if (click.method == "Open" && click.target && click.target->get_component<GamePauseMenu>()) {
                button->object().set_active(false);
                // Leaves only the handler loop, since one match is enough to hide this button; the
                // search goes on with the next button.
                break;
            }
}

// headShotChild is passed in because the failed panel spells that child's name differently from
// the win panels.
void GameController::ShowResultPanel(const engine::Ref<engine::SceneObject>& panel, const char* headShotChild) {
    // Worked out before the panel is looked up, so the coins below are paid even when no panel is
    // assigned, and the amount shown is the amount paid.
    const int bonus = KillBonus();
    if (engine::SceneObject* shown = panel.get()) {
        shown->set_active(true);
        // The crosshair, the ammunition and the touch controls draw over any panel: the
        // character's controls go while the result is up.
        if (currentPlayer >= 0 && currentPlayer < static_cast<int>(Players.size()))
            if (ui::CanvasGroup* controls = Players[static_cast<std::size_t>(currentPlayer)].PlayerControls.get())
                controls->object().set_active(false);
        // The objective's line above the panel is done with (it would still say "Close the
        // gate" over CAMPAIGN COMPLETE): it goes with its box.
        if (ui::Text* line = Game_Elements.InstructionText.get()) {
            // Hiding the parent takes the box and its text together; a line without a parent is
            // hidden by itself.
            engine::Transform* box = line->transform().parent();
            (box ? box->object() : line->object()).set_active(false);
        }
        HidePauseButtons();
        if (ui::Text* text = TextUnder(*shown, headShotChild)) text->text = std::to_string(GamePlayManager::HeadShoots);
        if (ui::Text* text = TextUnder(*shown, "Title/TotalKills")) text->text = std::to_string(GamePlayManager::Totalkills);
        if (ui::Text* text = TextUnder(*shown, "Title/Reward")) text->text = std::to_string(bonus);
    }
    PreferenceKeys::AddCoins(bonus); // saturates: a balance near the top stays at the top
}

// A routine in two waits: first the delay before the result panel, then the delay before the ads.
// The outcome is read once, before the first wait, so a later change of status does not switch the
// panel.
engine::Routine GameController::OnLevelStatus() {
    cancel_invokes(); // stops the countdown
    GameManager& game = GameManager::Instance();
    game.PauseTimer();
    SetActive(SFX_Elements.CountDown, false);

    if (Lost()) {
        co_await engine::wait_seconds(GameLooseDelay);
        ShowResultPanel(Game_Elements.LevelFailed, "Title/HeadshootBg");
    } else {
        UpdateLevel();
        co_await engine::wait_seconds(GameWinDelay);
        // The last playable level has no next one to open, so this branch leaves UnlockedLevel
        // alone.
        if (currentLevel == PlayableLevels) {
            ShowResultPanel(Game_Elements.FinalComplete, "Title/HeadShootBg");
        } else {
            ShowResultPanel(Game_Elements.LevelComplete, "Title/HeadShootBg");
            // Only a win of the highest unlocked level opens the next one.
            device::PreferenceStore& preferences = device::preferences();
            // With 4 stored, winning level 4 stores 5, while replaying level 2 leaves the 4.
            // Without the equality test a replay would push the unlocked level up again.
            const int unlocked = preferences.get_int(PreferenceKeys::UnlockedLevel, 0);
            if (game.CurrentLevel == unlocked) {
                preferences.set_int(PreferenceKeys::UnlockedLevel, unlocked + 1);
                engine::log_info("here us =" + std::to_string(unlocked + 1));
            }
        }
    }
    // Counted from the moment the panel is shown, after a win or a loss: a win delay of 3 seconds
    // puts the ads 23 seconds after the routine began.
    co_await engine::wait_seconds(kAdsDelaySeconds);
    ShowAds(SequenceID);
}
