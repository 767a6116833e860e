// Handing a vehicle over through the level controller: a real GameController switches
// between the soldier (player 0) and the vehicle's driver object (player 1), at the level's
// start from its spawn point, on the level's own switch and through the door. The vehicle
// is driven exactly while its driver object plays; the controls of the character not
// played are faded and take no finger.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "level/GameController.h"
#include "platform/input/touch_button.h"
#include "platform/ui/canvas_group.h"
#include "vehicles/VehicleDoor.h"
#include "vehicles/VehicleDriver.h"
#include "vehicles/vehicle_fixture.h"

namespace {

class Handover : public ::testing::Test {
protected:
    vehicletest::Vehicle v;
    engine::SceneObject* soldier = nullptr;
    VehicleDriver* driver = nullptr;
    VehicleDoor* door = nullptr;
    GameController* controller = nullptr;
    input::TouchButton* drive_button = nullptr; // the hand brake, on the driving controls
    input::TouchButton* foot_button = nullptr;  // on the soldier's controls, in the same place

    Handover() {
        GameManager::ResetForTests();
        GameManager& game = GameManager::Instance();
        game.Initialized = true; // no first-run save in a test
        game.CurrentLevel = 1;
        game.CurrentPlayer = 1;
        game.SessionStatus = 0; // the level's own primary character plays
        engine::ConstructionBatch batch(v.engine);
        soldier = &v.object("Soldier");
        engine::SceneObject& driver_object = v.child("Driver", {});
        driver_object.set_active(false);
        driver = driver_object.add_component<VehicleDriver>();
        driver->vehicle = v.drive;
        door = v.body_object->add_component<VehicleDoor>();
        door->vehicle = v.drive;
        door->driver = driver;
        door->soldier = soldier;
        door->doorPoint = &v.child("DoorPoint", {-2.0f, 0, 0});
        driver->door = door;

        engine::SceneObject& holder = v.object("GameController");
        holder.set_tag("GameController");
        v.object("SFXController");
        controller = holder.add_component<GameController>();
        foot_button = controls(*soldier, "Use", {100, 500}); // under the hand brake
        drive_button = controls(driver_object, "Jump", {100, 500});
        // A second vehicle's driver (player 2) shares the driving layout, as the bus and the
        // jeep do.
        engine::SceneObject& other_driver = v.object("OtherDriver");
        other_driver.set_active(false);
        controller->Players.push_back({&other_driver, controller->Players[1].PlayerControls});
        Level_Data level;
        level.LevelObject = &v.object("Level1");
        engine::SceneObject& spawn = v.object("Spawn1");
        spawn.transform().set_position({10, 1, 5});
        spawn.transform().set_rotation(engine::Quat::euler(0, 90, 0));
        level.PrimaryPlayer = {1, &spawn}; // the level starts in the vehicle
        level.Objectives.push_back({&v.object("Finish"), "Drive"});
        controller->Levels.push_back(level);
    }
    ~Handover() override { GameManager::ResetForTests(); }

    // The character's on-screen controls: a canvas group holding one touch button.
    input::TouchButton* controls(engine::SceneObject& character, const char* button, engine::Vec2 at) {
        engine::SceneObject& group = v.object(character.name() + "Controls");
        auto* canvas_group = group.add_component<ui::CanvasGroup>();
        engine::SceneObject& o = v.object(character.name() + "Button");
        o.transform().set_parent(&group.transform(), false);
        auto* b = o.add_component<input::TouchButton>();
        b->button = button;
        b->area_position = at;
        b->area_size = {150, 150};
        controller->Players.push_back({&character, canvas_group});
        return b;
    }
    // A finger down on `b` for a few frames: did its button read as held?
    bool finger_presses(input::TouchButton& b, const char* button) {
        input::set_scripted_finger(0, b.screen_area().center(), true);
        v.frames(2);
        const bool held = input::get_button(button);
        input::set_scripted_finger(0, b.screen_area().center(), false);
        v.frames(2);
        return held;
    }
    float speed_after_throttle(double seconds) {
        input::set_scripted_axis("Vertical", 1.0f);
        v.run(seconds);
        input::release_scripted_axis("Vertical");
        return v.drive->current_speed();
    }
};

TEST_F(Handover, TheLevelStartsInTheVehicleAtItsSpawnPoint) {
    v.frames(3);
    EXPECT_TRUE(driver->object().active_self());
    EXPECT_FALSE(soldier->active_self());
    // The spawn point placed the driver object; the vehicle went there instead.
    EXPECT_NEAR(v.body_object->transform().position().x, 10.0f, 0.05f);
    EXPECT_NEAR(v.body_object->transform().position().z, 5.0f, 0.05f);
    EXPECT_NEAR(engine::angle(v.body_object->transform().forward(), {1, 0, 0}), 0.0f, 1.0f);
    EXPECT_NEAR(driver->transform().local_position().length(), 0.0f, 1e-4f);
    EXPECT_TRUE(v.drive->controlled);
    EXPECT_GT(speed_after_throttle(1.5), 5.0f);
}

TEST_F(Handover, TheLevelsSwitchParksTheVehicleAndItIgnoresTheWalkingKeys) {
    v.run(1.0); // settled on its wheels at the spawn point
    GameManager::Instance().SwitchPlayer(0, true); // a scene event hands play to the soldier
    EXPECT_TRUE(soldier->active_self());
    EXPECT_FALSE(driver->object().active_self());
    EXPECT_FALSE(v.drive->controlled);
    for (auto* w : v.wheels) EXPECT_GT(w->brake_torque, 0.0f);
    const engine::Vec3 parked = v.body_object->transform().position();
    speed_after_throttle(1.5); // "Vertical" walks the soldier, not the vehicle
    EXPECT_LT(v.body->velocity().length(), 0.1f);
    EXPECT_LT(engine::distance(v.body_object->transform().position(), parked), 0.02f);
    // And back through the level: driven again.
    GameManager::Instance().SwitchPlayer(1, true);
    EXPECT_TRUE(v.drive->controlled);
    EXPECT_GT(speed_after_throttle(1.5), 5.0f);
}

TEST_F(Handover, TheDoorHandsOverThroughTheLevelToo) {
    // This level starts on foot, the vehicle parked at a secondary spawn point.
    Level_Data& level = controller->Levels[0];
    level.SecondaryPlayers = {{1, level.PrimaryPlayer.SpawnPoint}};
    level.PrimaryPlayer.PlayerIndex = 0;
    level.EnableSecondarySpawns = true;
    v.frames(3);
    ASSERT_TRUE(soldier->active_self());
    EXPECT_FALSE(v.drive->controlled);
    EXPECT_NEAR(v.body_object->transform().position().x, 10.0f, 0.05f); // placed while nobody drives
    door->get_in();
    EXPECT_EQ(controller->currentPlayer, 1);
    EXPECT_TRUE(door->driving());
    EXPECT_TRUE(v.drive->controlled);
    v.frames(2);
    EXPECT_TRUE(door->get_out());
    EXPECT_EQ(controller->currentPlayer, 0);
    EXPECT_FALSE(door->driving());
    EXPECT_FALSE(v.drive->controlled);
    EXPECT_LT(engine::distance(soldier->transform().position(), door->doorPoint->transform().position()), 1e-3f);
}

TEST_F(Handover, OnlyThePlayedCharactersControlsShowAndTakeFingers) {
    v.frames(3); // in the vehicle, whose layout the next character shares
    EXPECT_FLOAT_EQ(drive_button->group().alpha, 1.0f);
    EXPECT_FLOAT_EQ(foot_button->group().alpha, 0.0f);
    EXPECT_FALSE(foot_button->group().interactable);
    EXPECT_TRUE(finger_presses(*drive_button, "Jump"));
    EXPECT_FALSE(finger_presses(*foot_button, "Use"));
    GameManager::Instance().SwitchPlayer(0, true);
    EXPECT_FLOAT_EQ(drive_button->group().alpha, 0.0f);
    EXPECT_FALSE(finger_presses(*drive_button, "Jump"));
    EXPECT_TRUE(finger_presses(*foot_button, "Use"));
}

} // namespace
