/*
 * Each test gets a small gameplay scene wired by hand, drives it by stepping a virtual clock and
 * reads the outcome back from scene objects, panel texts and the log. SetUp first clears the
 * process-wide state the game code keeps, then builds the controller and the objects its fields
 * refer to. Levels are added and the selection is written to GameManager before the first frame
 * runs; Start does this in the right order. TearDown clears the shared state again and puts back
 * the asset root if a test swapped it.
 */
#pragma once
// A gameplay scene built in code: a level controller with player characters, levels with
// finish points and the result panels, on a virtual clock with a fresh data directory.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/GameController.h"
#include "level/GamePlayManager.h"
#include "platform/adsdk/simulation.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace leveltest {

// No ad is ever loaded in these tests, so each interstitial request writes this line (the
// fixture turns the ad log on).
inline int InterstitialRequests(const engine::LogCapture& log) {
    // Matches on the message text, so a reworded log line makes the count fall to zero instead of
    // breaking the build.
    return log.count_containing("Not A single Interstitial Ad Loaded Yet!");
}

class LevelFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // The statics are cleared before the controller is created, so nothing from an earlier test is
    // there when the scene starts.
    void SetUp() override {
        device::set_headless(true);
        device::set_data_directory(dir_.path());
        device::reset_preferences();
        adsdk::reset();
        Quorvane::AdManager::ResetForTests();
        // Set after ResetForTests, so the reset cannot undo it.
        Quorvane::AdManager::IS_DEBUG_ALLOWED = true;
        GameManager::ResetForTests();
        // Both counters are static and would otherwise carry kills over from the test before.
        GamePlayManager::HeadShoots = GamePlayManager::Totalkills = 0;
        SaveData::Instance.reset();
        scene_ = &engine_.reset_to_empty_scene("GamePlay");
        auto& holder = object("GameController");
        holder.set_tag("GameController");
        controller_ = holder.add_component<GameController>();
        object("SFXController");
        controller_->Game_Elements.LevelComplete = panel("LevelComplete", "Title/HeadShootBg");
        controller_->Game_Elements.FinalComplete = panel("FinalComplete", "Title/HeadShootBg");
        // This panel's child is spelled with a small "s", unlike the two above; a path given to
        // PanelText has to use the same spelling.
        controller_->Game_Elements.LevelFailed = panel("LevelFailed", "Title/HeadshootBg");
        controller_->Game_Elements.ReasonObject = ref(object("Reason"));
        controller_->Game_Elements.GameOverText = engine::Ref<ui::Text>(object("ReasonText").add_component<ui::Text>());
        controller_->Game_Elements.Timer = ref(object("Timer"));
        controller_->Game_Elements.Timer_txt = engine::Ref<ui::Text>(object("TimerText").add_component<ui::Text>());
        controller_->Game_Elements.InstructionText =
            engine::Ref<ui::Text>(object("Instruction").add_component<ui::Text>());
        controller_->Game_Elements.LoadingScreen = ref(object("LoadingScreen"));
        controller_->SFX_Elements.CountDown = ref(object("CountDown"));
        // Starts inactive, so finding it active later means that the code under test switched it
        // on.
        controller_->SFX_Elements.CountDown->set_active(false);
        // Three characters make 0 to 2 the valid player indices; each has its own controls group.
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& character = object("Player" + std::to_string(i));
            engine::SceneObject& controls = object("Controls" + std::to_string(i));
            controller_->Players.push_back({ref(character),
                                            engine::Ref<ui::CanvasGroup>(controls.add_component<ui::CanvasGroup>())});
        }
    }
    void TearDown() override {
        // An empty saved_root_ means that no scratch root was set, and the asset root is left
        // alone.
        if (!saved_root_.empty()) engine::set_asset_root(saved_root_);
        // Cleared because a test may call TearDown and SetUp again on the same fixture, and the
        // next TearDown must not restore an old path.
        saved_root_.clear();
        GameManager::ResetForTests();
        SaveData::Instance.reset();
        adsdk::reset();
        Quorvane::AdManager::ResetForTests();
        device::reset_preferences();
        device::set_data_directory({});
    }

    // Templates "templates/enemy.json" and "templates/health.json" in a scratch asset root.
    void UseScratchTemplates() {
        // Call this once per SetUp: a second call would save the scratch root as the one to
        // restore.
        saved_root_ = engine::asset_root();
        std::filesystem::create_directories(dir_.path() / "assets/templates");
        // The temporary stream closes at the end of the statement, so the template is fully
        // written before the asset root changes.
        std::ofstream(dir_.path() / "assets/templates/enemy.json") << R"({"objects": [{"id": "e", "name": "Enemy"}]})";
        std::ofstream(dir_.path() / "assets/templates/health.json") << R"({"objects": [{"id": "h", "name": "Health"}]})";
        engine::set_asset_root(dir_.path() / "assets");
    }
    // Objects named `name` in the scene, in creation order.
    std::vector<engine::SceneObject*> Named(const std::string& name) const {
        // Inactive objects are included. The pointers belong to the scene and last only as long as
        // their objects.
        std::vector<engine::SceneObject*> found;
        for (const auto& o : scene_->objects())
            if (o->name() == name) found.push_back(o.get());
        return found;
    }

    // Without a parent the object is a root. Names are not made unique here, so repeated calls
    // with one name ask for separate objects.
    engine::SceneObject& object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene_->create_object(name, parent ? &parent->transform() : nullptr);
    }
    static engine::Ref<engine::SceneObject> ref(engine::SceneObject& o) { return engine::Ref<engine::SceneObject>(&o); }

    // A result panel with a text under each named child.
    engine::Ref<engine::SceneObject> panel(const std::string& name, const std::string& head_shots) {
        // The head shot path must start with "Title/": substr(6) cuts those six characters,
        // turning "Title/HeadShootBg" into "HeadShootBg", and the child is then created under
        // Title. The full path therefore finds it again from the panel's root.
        engine::SceneObject& root = object(name);
        engine::SceneObject& title = object("Title", &root);
        for (std::string child : {head_shots.substr(6), std::string("TotalKills"), std::string("Reward")})
            object(child, &title).add_component<ui::Text>();
        return ref(root);
    }
    // The path is relative to the panel's root, as in "Title/Reward", and must lead to an object
    // with a text, since the steps are dereferenced unchecked.
    std::string PanelText(const engine::Ref<engine::SceneObject>& root, const std::string& path) {
        return root->transform().find(path)->object().get_component<ui::Text>()->text;
    }

    // Level `number` (1-based) with one finish point per instruction, each at its own place.
    Level_Data& AddLevel(std::vector<std::string> instructions = {"Go"}) {
        // The number comes from the levels already present, so the first call makes level 1. Its
        // spawn stands at x = number: level 3 starts its player at (3, 0, 0), which tells the
        // levels apart by position.
        const int number = static_cast<int>(controller_->Levels.size()) + 1;
        Level_Data level;
        level.LevelObject = ref(object("Level" + std::to_string(number)));
        engine::SceneObject& spawn = object("Spawn" + std::to_string(number));
        spawn.transform().set_position({static_cast<float>(number), 0, 0});
        level.PrimaryPlayer = {0, ref(spawn)};
        for (std::size_t i = 0; i < instructions.size(); ++i)
            level.Objectives.push_back(
                {ref(object("Finish" + std::to_string(number) + "_" + std::to_string(i))), instructions[i]});
        controller_->Levels.push_back(level);
        // The reference points into a vector; another AddLevel may move the elements and leave it
        // dangling.
        return controller_->Levels.back();
    }

    // Starts level `number` as the menus do and runs the controller's first frame.
    void Start(int number, int session_status = 1, int current_player = 1) {
        while (static_cast<int>(controller_->Levels.size()) < number) AddLevel();
        // Missing levels were filled in above with the default single objective, so Start(3) on an
        // empty controller makes three.
        GameManager& game = GameManager::Instance();
        game.CurrentLevel = number;
        game.CurrentPlayer = current_player;
        game.SessionStatus = session_status;
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame runs, so the frame sees a step of 1/60 s.
            clock_.advance(kFrame);
            engine_.run_frame();
        }
    }
    // Adding 0.5 rounds to the nearest frame: 11.2 s gives 672, even if the division lands just
    // under it.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // Reads the object's own flag, not its parents', from the first object of that name. A missing
    // object is reported as a failure, so a misspelled name cannot pass as "inactive".
    bool Active(const std::string& name) const {
        for (const auto& o : scene_->objects())
            if (o->name() == name) return o->active_self();
        ADD_FAILURE() << "no object " << name;
        return false;
    }

    std::filesystem::path saved_root_;
    // Members are destroyed in reverse order: the engine goes before the clock whose address it
    // holds, and the temporary directory outlives both.
    testsupport::TempDir dir_;
    engine::VirtualClock clock_;
    engine::Engine engine_{&clock_};
    engine::LogCapture log_;
    // Both pointers are borrowed from the engine's scene and are set anew by each SetUp.
    engine::Scene* scene_ = nullptr;
    GameController* controller_ = nullptr;
};

} // namespace leveltest
