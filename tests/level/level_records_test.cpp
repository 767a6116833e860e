// The gameplay scene's configuration records as a scene author writes them: every field
// name reads from a scene file, references resolve to the scene's objects and components,
// and the reward kind reads by its enumerator name.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/EnvironmentData.h"
#include "level/Game_Dialogues.h"
#include "level/Level_Data.h"
#include "level/Player_Attributes.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace {

// Gathers the record types in one component, so a single scene file can exercise them all, both as
// lists and as plain members.
struct LrHolder : engine::Component {
    std::vector<Level_Data> Levels;
    std::vector<Player_Attributes> Players;
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    std::vector<GameOver> States;
    std::vector<EnvironmentData> Environments;
    std::vector<Wave> wave;
};

} // namespace

// The strings are the keys the scene file uses under "fields", so they must match kScene letter
// for letter. The registration stands at global scope, between two stretches of the unnamed
// namespace, where LrHolder can still be named without a qualifier.
IRONCONVOY_COMPONENT(LrHolder) {
    type.field("Levels", &LrHolder::Levels)
        .field("Players", &LrHolder::Players)
        .field("Game_Elements", &LrHolder::Game_Elements)
        .field("SFX_Elements", &LrHolder::SFX_Elements)
        .field("States", &LrHolder::States)
        .field("Environments", &LrHolder::Environments)
        .field("wave", &LrHolder::wave);
}

namespace {

// References go by "id", not by "name". Controls and Timer carry a component because some fields
// want the component instead of the object: "timer" fills both Timer, an object, and Timer_txt, a
// text. One FinishPoint is null to cover an objective without a place.
constexpr const char* kScene = R"({"objects": [
  {"id": "level1", "name": "Level1"},
  {"id": "spawn", "name": "Spawn"},
  {"id": "finish", "name": "Finish"},
  {"id": "soldier", "name": "Soldier"},
  {"id": "controls", "name": "Controls", "components": [{"type": "CanvasGroup"}]},
  {"id": "timer", "name": "Timer", "components": [{"type": "Text"}]},
  {"id": "gc", "name": "GameController", "components": [{"type": "LrHolder", "fields": {
    "Levels": [{
      "LevelObject": {"ref": "level1"},
      "PrimaryPlayer": {"PlayerIndex": 0, "SpawnPoint": {"ref": "spawn"}},
      "EnableSecondarySpawns": true,
      "SecondaryPlayers": [{"PlayerIndex": 1, "SpawnPoint": {"ref": "spawn"}}],
      "Items": [{"Item": {"ref": "soldier"}, "SpawnPoint": {"ref": "spawn"}}],
      "Objectives": [{"FinishPoint": {"ref": "finish"}, "Instruction": "Reach the gate"},
                     {"FinishPoint": null, "Instruction": "Kill every enemy"}],
      "isTimeBased": true, "Minutes": 1, "Seconds": 30, "GiveReward": true,
      "RewardLevels": [{"MinTime": 50, "MaxTime": 100,
                        "RewardInfo": [{"RewardType": "Coins", "RewardAmount": 500},
                                       {"RewardType": "Other", "RewardAmount": 1}]}]
    }],
    "Players": [{"PlayerObject": {"ref": "soldier"}, "PlayerControls": {"ref": "controls"}}],
    "Game_Elements": {"Timer": {"ref": "timer"}, "Timer_txt": {"ref": "timer"}},
    "SFX_Elements": {"BGMusicLoops": [{"ref": "soldier"}], "LevelCompleteSFX": {"asset": "sounds/win.wav"},
                     "CountDown": {"ref": "timer"}},
    "States": [{"Icon": {"asset": "gfx/skull.png"}, "Reason": "You died"}],
    "Environments": [{"arrayOfSpawnLevels": [{"template": "templates/level1.json"}],
                      "spawnPostion": {"ref": "spawn"}, "RandomInt": 3}],
    "wave": [{"deadSpawnPoints": [{"ref": "spawn"}, {"ref": "finish"}]}]
  }}]}
]})";

TEST(LevelRecords, EveryFieldReadsFromASceneFile) {
    // Declared before the engine, which keeps its address and so must be destroyed first.
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    engine::Scene& scene = engine.reset_to_empty_scene("GamePlayRecords");
    // Opened just before loading, so the records below come from the load alone.
    engine::LogCapture log;
    engine::load_scene_json(scene, nlohmann::json::parse(kScene), "assets/scenes/GamePlayRecords.json");
    // A clean load logs nothing, so any record fails the test and prints its text. For values with
    // no expectation of their own, such as RandomInt, this is the check.
    for (const auto& record : log.records()) ADD_FAILURE() << record.text;

    LrHolder* holder = nullptr;
    // Starts as null pointers, so an object that was not created does not leave a stray address
    // behind.
    engine::SceneObject* by_name[6] = {};
    const char* names[6] = {"Level1", "Spawn", "Finish", "Soldier", "Controls", "Timer"};
    // One pass finds the holder by its component and the other objects by name; an object's slot
    // is the position of its name in names.
    for (const auto& object : scene.objects()) {
        if (auto* h = object->get_component<LrHolder>()) holder = h;
        for (int i = 0; i < 6; ++i)
            if (object->name() == names[i]) by_name[i] = object.get();
    }
    // Fatal, since everything below reads through holder.
    ASSERT_NE(holder, nullptr);
    // Binds by position, so the order here must be that of names.
    auto [level1, spawn, finish, soldier, controls, timer] = by_name;

    // Sizes are asserted before indexing; a list that was not read would otherwise be accessed out
    // of range.
    ASSERT_EQ(holder->Levels.size(), 1u);
    const Level_Data& level = holder->Levels[0];
    EXPECT_EQ(level.LevelObject.get(), level1);
    EXPECT_EQ(level.PrimaryPlayer.SpawnPoint.get(), spawn);
    ASSERT_EQ(level.SecondaryPlayers.size(), 1u);
    // Index 1 differs from the primary player's 0, so a value that was never read would not pass
    // for it.
    EXPECT_EQ(level.SecondaryPlayers[0].PlayerIndex, 1);
    EXPECT_TRUE(level.EnableSecondarySpawns);
    ASSERT_EQ(level.Items.size(), 1u);
    EXPECT_EQ(level.Items[0].Item.get(), soldier);
    ASSERT_EQ(level.Objectives.size(), 2u);
    EXPECT_EQ(level.Objectives[0].FinishPoint.get(), finish);
    // A null reference stays empty without dropping the objective: the list still has two entries,
    // and the instruction is read.
    EXPECT_EQ(level.Objectives[1].FinishPoint.get(), nullptr);
    EXPECT_EQ(level.Objectives[1].Instruction, "Kill every enemy");
    EXPECT_TRUE(level.isTimeBased);
    // One minute and 30 seconds: 1 * 60 + 30 = 90, which checks both fields at once.
    EXPECT_EQ(level.Minutes * 60 + level.Seconds, 90);
    EXPECT_TRUE(level.GiveReward);
    ASSERT_EQ(level.RewardLevels.size(), 1u);
    ASSERT_EQ(level.RewardLevels[0].RewardInfo.size(), 2u);
    // The second entry is looked at because "Other" shows that the name in the file decides the
    // value, not the entry's place or a default.
    EXPECT_EQ(level.RewardLevels[0].RewardInfo[1].RewardType, RewardTypes::Other);
    EXPECT_EQ(level.RewardLevels[0].RewardInfo[0].RewardAmount, 500);
    // The opposite direction: from the enumerator back to the name a scene file would use.
    EXPECT_EQ(engine::enum_name(RewardTypes::Coins), "Coins");

    ASSERT_EQ(holder->Players.size(), 1u);
    EXPECT_EQ(holder->Players[0].PlayerObject.get(), soldier);
    // The file names the object "controls"; the field's type makes the reference resolve to that
    // object's canvas group.
    EXPECT_EQ(holder->Players[0].PlayerControls.get(), controls->get_component<ui::CanvasGroup>());
    EXPECT_EQ(holder->Game_Elements.Timer.get(), timer);
    EXPECT_EQ(holder->Game_Elements.Timer_txt.get(), timer->get_component<ui::Text>());
    // Asset references keep the path as written in the file, with no asset root in front.
    EXPECT_EQ(holder->SFX_Elements.LevelCompleteSFX.path, "sounds/win.wav");
    EXPECT_EQ(holder->SFX_Elements.CountDown.get(), timer);
    ASSERT_EQ(holder->States.size(), 1u);
    EXPECT_EQ(holder->States[0].Reason, "You died");
    ASSERT_EQ(holder->Environments.size(), 1u);
    // A "template" entry is kept as a path as well; loading the scene does not need the template
    // file to exist.
    EXPECT_EQ(holder->Environments[0].arrayOfSpawnLevels[0].path, "templates/level1.json");
    EXPECT_EQ(holder->Environments[0].spawnPostion.get(), spawn);
    ASSERT_EQ(holder->wave.size(), 1u);
    // Checks the second of the two points, so the list's order matters too.
    EXPECT_EQ(holder->wave[0].deadSpawnPoints[1].get(), finish);
}

} // namespace
