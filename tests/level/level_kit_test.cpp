// The level's parts that reach the player's kit: enemy waves and where the player starts,
// the landing, and the pause menu's start and layout.

#include <set>

#include "core/PreferenceKeys.h"
#include "level/LandManagerAR.h"
#include "level/LevelManager.h"
#include "level/MainMenuVelto.h"
#include "level_fixture.h"
#include "platform/device/screen.h"
#include "platform/shooter/player_controller.h"

namespace {

// Spawn points carry their index in their x position, so a test can tell from an object's place
// which point it was spawned at.
class LevelKitTest : public leveltest::LevelFixture {
protected:
    // A level manager with `points` spawn points 10 m apart along x.
    LevelManager& AddLevelManager(int points) {
        // Swaps the asset root, so this helper too may run only once per SetUp.
        UseScratchTemplates();
        auto* manager = object("LevelManager").add_component<LevelManager>();
        manager->spawnenemies = {{"templates/enemy.json"}};
        manager->pickhealth = {"templates/health.json"};
        for (int i = 0; i < points; ++i) {
            engine::SceneObject& point = object("EnemyPoint" + std::to_string(i));
            point.transform().set_position({10.0f * static_cast<float>(i), 0, 0});
            manager->enemyspawnpoints.push_back(ref(point));
        }
        engine::SceneObject& spawn = object("PlayerSpawn");
        // Five metres off the enemies' row in z, so a player placed here cannot be mistaken for
        // one standing at an enemy point.
        spawn.transform().set_position({0, 0, -5});
        manager->playerspawn = ref(spawn);
        return *manager;
    }
    // Spawn point indices of the objects named `name`.
    std::set<int> PointsOf(const std::string& name) const {
        // Undoes the 10 m spacing: x = 30 gives index 3. Being a set, it shows two objects at one
        // point as one, so tests that care about the number also check Named(...).size().
        std::set<int> points;
        for (engine::SceneObject* o : Named(name)) points.insert(static_cast<int>(o->transform().position().x / 10.0f));
        return points;
    }
    // Lowers the two static counters and leaves the objects in the scene. Named("Enemy") therefore
    // counts all enemies spawned so far, not those still alive.
    void Kill(int n) {
        for (int i = 0; i < n; ++i) {
            --LevelManager::levelEnemies;
            --LevelManager::TotalEneimes;
        }
    }
};

TEST_F(LevelKitTest, LevelOneSpawnsThreeEnemiesInOneWaveWithTheHealthAtPointZero) {
    LevelManager& manager = AddLevelManager(8);
    // The level is chosen before the first frame, when the manager starts.
    GameManager::Instance().CurrentLevel = 1;
    Frames(2);
    EXPECT_EQ(PointsOf("Enemy"), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(PointsOf("Health"), (std::set<int>{0}));
    EXPECT_EQ(manager.levelWaves, 0);
    Kill(3);
    Frames(2);
    EXPECT_EQ(Named("Enemy").size(), 3u); // no wave left
}

// The first wave puts four enemies at points 0 to 3. Three kills leave one alive, so the count
// must stay at four; the last kill brings four more at points 4 to 7.
TEST_F(LevelKitTest, LevelSixSpawnsItsSecondWaveOnlyWhenTheFirstIsDown) {
    AddLevelManager(8);
    GameManager::Instance().CurrentLevel = 6;
    Frames(2);
    EXPECT_EQ(PointsOf("Enemy"), (std::set<int>{0, 1, 2, 3}));
    ASSERT_EQ(Named("Health").size(), 1u);
    // Only an upper bound is checked: the health of the first wave may lie at point 0 or 1.
    EXPECT_LE(*PointsOf("Health").rbegin(), 1);
    Kill(3);
    Frames(2);
    EXPECT_EQ(Named("Enemy").size(), 4u);
    Kill(1);
    Frames(2);
    EXPECT_EQ(PointsOf("Enemy"), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(Named("Health").size(), 2u);
    // x = 50 is point 5, the furthest place accepted for the second wave's health.
    EXPECT_LE(Named("Health")[1]->transform().position().x, 50.0f);
}

TEST_F(LevelKitTest, BeforeLevelSelectionWasEverOpenedThePlayerDropsFromTenMetresUp) {
    for (int unlocked : {0, 1}) {
        SCOPED_TRACE(unlocked);
        // Rebuilding the fixture by hand gives each case a new scene and empty preferences; the
        // manager places the player in its first frame, so one scene cannot serve both cases.
        TearDown();
        SetUp();
        device::preferences().set_int(PreferenceKeys::UnlockedLevel, unlocked);
        engine::SceneObject& player = object("Player");
        player.add_component<shooter::PlayerController>();
        AddLevelManager(3);
        Frames(1);
        EXPECT_EQ(player.transform().position().y, unlocked == 0 ? 10.0f : 0.0f);
        EXPECT_EQ(player.transform().position().z, -5.0f);
    }
}

// The two rounds share their preferences on purpose. The first leaves its item hidden after one
// frame and shows it within 11.2 s, storing 100 under LandingShown; the second finds that value
// and shows its item in the first frame.
TEST_F(LevelKitTest, TheLandingPlaysOnlyAtTheFirstStartOnADevice) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        auto& holder = object(first ? "Landing1" : "Landing2");
        engine::SceneObject& item = object(first ? "Item1" : "Item2");
        item.set_active(false);
        holder.add_component<LandManagerAR>()->showItemms = {ref(item)};
        Frames(1);
        EXPECT_EQ(item.active_self(), !first);
        Seconds(11.2);
        EXPECT_TRUE(item.active_self());
    }
    EXPECT_EQ(device::preferences().get_int(PreferenceKeys::LandingShown, 0), 100);
}

TEST_F(LevelKitTest, ThePauseMenuRunsTheChosenNpcGroupAndHidesItself) {
    // Stored before the first frame; the value 1 picks the group at index 1.
    device::preferences().set_int(PreferenceKeys::GameType, 1);
    std::vector<engine::Ref<engine::SceneObject>> groups;
    for (int i = 0; i < 3; ++i) groups.push_back(ref(object("Group" + std::to_string(i))));
    auto* menu = object("PauseMenu").add_component<MainMenuVelto>();
    menu->NpcGroups = groups;
    auto* short_menu = object("ShortMenu").add_component<MainMenuVelto>();
    // Two groups instead of three: this is the list that must raise npcGoupsNull, while the full
    // one must not.
    short_menu->NpcGroups = {groups[0], groups[1]};
    Frames(1);
    EXPECT_FALSE(groups[0]->active_self());
    EXPECT_TRUE(groups[1]->active_self());
    EXPECT_FALSE(groups[2]->active_self());
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(menu->npcGoupsNull);
    EXPECT_TRUE(short_menu->npcGoupsNull);
}

TEST_F(LevelKitTest, ThePauseMenuScalesWithTheScreen) {
    device::screen().width = 1920;
    device::screen().height = 1080;
    auto* menu = object("PauseMenu").add_component<MainMenuVelto>();
    menu->scaleWithScreenSize = true;
    // Called directly, without running a frame, so the sizes come from this one call.
    menu->Layout();
    // The screen is shared by the whole process and the fixture's TearDown does not reset it. The
    // results are already stored in the menu by now.
    device::reset_screen();
    // 595.2 is 0.31 of the 1920 width, and the 81 below is 0.075 of the 1080 height.
    EXPECT_NEAR(menu->buttonWidthAmt, 595.2f, 1e-3f);
    EXPECT_NEAR(menu->buttonHeightAmt, 81.0f, 1e-3f);
    EXPECT_EQ(menu->mainButtonSyle.font_size, 48.0f);
}

} // namespace
