// The gameplay scene's own parts around the level controller, on the virtual clock: shared
// controls when switching characters, the pause panel and the back key, the briefing that
// holds the clock, the objective marker's place on screen and what it marks, the enemy bar
// and whom it shows, a training target's kill, the tutorial's words and the one pause button
// in touch play, and the player armed from the shop.

#include <cmath>

#include "core/PreferenceKeys.h"
#include "frontend/GameTutorial.h"
#include "frontend/TypeWriter.h"
#include "level/GamePauseMenu.h"
#include "level/HEALTHCANVAS.h"
#include "level/LevelBriefing.h"
#include "level/ObjectiveArrow.h"
#include "level/TrainingTarget.h"
#include "level/TutorialSteps.h"
#include "level_fixture.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/npc_damage.h"
#include "platform/shooter/npc_registry.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/touch_layout.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"
#include "platform/ui/image.h"

namespace {

// Stands in for the ad overlay, which takes a back-key press before the level sees it.
class BackKeyTaker : public engine::Component {
public:
    void on_frame() override { input::consume_key_down(input::Key::Back); }
};

// A soldier as the kit sees one, without a brain: enough for the registry and the marker.
class StandingSoldier : public shooter::NpcAgent {
public:
    void StartSpawn() override {}
    void GoToPosition(engine::Vec3, bool) override {}
    void StartRotateTowards(engine::Vec3, float, float, bool) override {}
    void CommandNPC() override {}
    void StopForDeath() override {}
    nav::NavAgent* navigation_agent() const override { return nullptr; }
};

class GameplayParts : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        input::reset_input();
        if (!input_added_) engine_.add_system(&input_);
        input_added_ = true;
    }
    void TearDown() override {
        input::reset_input();
        LevelFixture::TearDown();
    }
    void PressBack() {
        input::set_scripted_key(input::Key::Back, true);
        Frames(1);
        input::set_scripted_key(input::Key::Back, false);
        Frames(1);
    }
    bool Shown(int player) const {
        const ui::CanvasGroup* group = controller_->Players[static_cast<std::size_t>(player)].PlayerControls.get();
        return group->alpha == 1.0f && group->interactable && group->object().active_self();
    }
    input::InputSystem input_{engine_};
    bool input_added_ = false;
};

TEST_F(GameplayParts, ControlsSharedByTwoCharactersStayUpForEitherOfThem) {
    // Characters 0 and 1 are one soldier with one set of controls; 2 drives.
    controller_->Players[1].PlayerControls = controller_->Players[0].PlayerControls;
    Start(1);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(2));
    controller_->SwitchPlayer(2, true);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(2));
    // Back to character 0: character 1 comes after it in the list and shares its controls.
    controller_->SwitchPlayer(0, true);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(2));
}

TEST_F(GameplayParts, TheBackKeyClosesHelpThenThePause) {
    Game_Dialogues& ui = controller_->Game_Elements;
    ui.PauseMenu = ref(object("PausePanel"));
    ui.HelpScreen = ref(object("HelpScreen"));
    ui.GameExit = ref(object("GameExit"));
    auto* menu = object("PauseMenu").add_component<GamePauseMenu>();
    menu->controller = controller_;
    menu->set_enabled(false);
    Start(1);
    EXPECT_FALSE(Active("PausePanel"));

    menu->Open();
    Frames(1);
    EXPECT_TRUE(Active("PausePanel"));
    EXPECT_EQ(engine::time().time_scale(), 0.0f);
    EXPECT_EQ(log_.count_containing("Game paused"), 1);
    menu->ShowHelp();
    PressBack();
    EXPECT_FALSE(Active("HelpScreen"));
    EXPECT_TRUE(Active("PausePanel"));
    EXPECT_EQ(engine::time().time_scale(), 0.0f);
    PressBack();
    EXPECT_FALSE(Active("PausePanel"));
    EXPECT_EQ(engine::time().time_scale(), 1.0f);
    EXPECT_FALSE(menu->enabled());
}

TEST_F(GameplayParts, ABackKeyPressAnAdTookPausesNothing) {
    controller_->Game_Elements.PauseMenu = ref(object("PausePanel"));
    object("AdOverlay").add_component<BackKeyTaker>();
    engine::SceneObject& soldier = object("Soldier");
    soldier.add_component<shooter::PlayerInput>();
    auto* player = soldier.add_component<shooter::PlayerController>();
    auto* menu = object("PauseMenu").add_component<GamePauseMenu>();
    menu->controller = controller_;
    menu->player = player;
    menu->set_enabled(false);
    player->pause_menu = menu;
    Start(1);
    PressBack();
    EXPECT_FALSE(player->paused);
    EXPECT_FALSE(Active("PausePanel"));
    EXPECT_EQ(engine::time().time_scale(), 1.0f);
    EXPECT_EQ(log_.count_containing("Game paused"), 0);
    // P is a pause press of the player's own.
    input::set_scripted_key(input::Key::P, true);
    Frames(1);
    input::set_scripted_key(input::Key::P, false);
    EXPECT_TRUE(player->paused);
    EXPECT_TRUE(Active("PausePanel"));
}

TEST_F(GameplayParts, TheBriefingHoldsTheClockAfterItsFirstTickUntilReadOrSkipped) {
    struct Case {
        bool skip;          // tapped at 1 s
        double after;       // seconds from the start
        const char* timer;  // what the clock shows then
        bool up;            // the briefing still showing
    };
    // "Go now." types in about 3.6 s and has been read 1 s later; the clock ticks each
    // second from the start, the first tick at once.
    for (const Case& c : {Case{false, 3.0, "00:19", true}, Case{false, 9.5, "00:14", false},
                          Case{true, 3.5, "00:17", false}}) {
        SetUp();
        while (controller_->Levels.size() < 20) AddLevel();
        controller_->Levels[19].isTimeBased = true;
        controller_->Levels[19].Seconds = 20;
        engine::SceneObject& panel = object("Briefing");
        auto* text = object("BriefingText", &panel).add_component<ui::Text>();
        auto* writer = text->object().add_component<TypeWriter>();
        writer->letterPause = 0.5f;
        writer->sound = {};
        writer->message = "Go now."; // level 20 has no written briefing of its own
        auto* briefing = object("LevelBriefing").add_component<LevelBriefing>();
        briefing->panel = ref(panel);
        briefing->typeWriter = writer;
        briefing->holdSeconds = 1.0f;
        briefing->lastBriefedLevel = 20;
        Start(20);
        if (c.skip) {
            Seconds(1.0);
            briefing->Skip();
        }
        Seconds(c.after - (c.skip ? 1.0 : 0.0));
        EXPECT_EQ(controller_->Game_Elements.Timer_txt->text, c.timer) << c.skip << " " << c.after;
        EXPECT_EQ(Active("Briefing"), c.up) << c.skip << " " << c.after;
        TearDown();
    }
}

TEST(ObjectiveMarker, SitsOnThePointOnScreenAndAtTheEdgeTowardsItOtherwise) {
    struct Case {
        engine::Vec3 screen;
        bool on_screen;
        engine::Vec2 at;
    };
    const engine::Vec2 size{1280, 720};
    const float margin = 70;
    for (const Case& c : {Case{{640, 300, 20}, true, {640, 300}},
                          Case{{2000, 360, 20}, false, {1210, 360}},     // off to the right
                          Case{{640, -500, 20}, false, {640, 70}},       // above
                          Case{{740, 360, -5}, false, {70, 360}},        // behind, a little right: left edge
                          Case{{640, 360, -5}, false, {640, 650}}}) {    // straight behind: bottom
        bool on_screen = !c.on_screen;
        const engine::Vec2 at = ObjectiveArrow::MarkerPosition(c.screen, size, margin, on_screen);
        EXPECT_EQ(on_screen, c.on_screen) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
        EXPECT_NEAR(at.x, c.at.x, 0.5f) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
        EXPECT_NEAR(at.y, c.at.y, 0.5f) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
    }
}

TEST_F(GameplayParts, OnceTheFinishPointsAreUsedUpTheMarkerLeadsToTheNearestEnemy) {
    AddLevel({"Take the square", "Now the market"});
    controller_->Levels[0].Objectives[0].FinishPoint->transform().set_position({0, 0, 50});
    auto* registry = object("NPC Manager").add_component<shooter::NpcRegistry>();
    auto* arrow = object("ObjectiveArrow").add_component<ObjectiveArrow>();
    arrow->controller = controller_;
    Start(1); // three enemies
    engine::Vec3 target;
    bool enemy = true;
    ASSERT_TRUE(arrow->MarkedPoint(*controller_, {}, target, enemy));
    EXPECT_FALSE(enemy);
    EXPECT_FLOAT_EQ(target.z, 50.0f);

    // Each kill moves the objective on: after two the level's finish points are behind it,
    // with an enemy still standing. Before, the marker went and left the player guessing.
    GameManager::Instance().TaskComplete();
    GameManager::Instance().TaskComplete();
    Frames(1);
    EXPECT_FALSE(arrow->MarkedPoint(*controller_, {}, target, enemy)) << "nobody left in the registry";
    auto soldier = [&](const char* name, int faction, engine::Vec3 at) {
        engine::SceneObject& o = object(name);
        o.transform().set_position(at);
        auto* npc = o.add_component<StandingSoldier>();
        npc->factionNum = faction;
        npc->eyeHeight = 1.5f;
        registry->add(*npc);
    };
    soldier("Friend", 1, {0, 0, 5});
    soldier("Far", 2, {0, 0, 80});
    soldier("Near", 3, {30, 0, 0});
    ASSERT_TRUE(arrow->MarkedPoint(*controller_, {}, target, enemy));
    EXPECT_TRUE(enemy);
    EXPECT_FLOAT_EQ(target.x, 30.0f) << "the nearest enemy, never the friend";
    EXPECT_FLOAT_EQ(target.y, 1.5f);
}

TEST_F(GameplayParts, ATrainingTargetsHeadShotKillPaysLikeASoldiersAndFillsTheBar) {
    auto* bar = object("Fill").add_component<ui::Image>();
    bar->image_type = ui::ImageType::Filled;
    auto* canvas = object("HealthBar").add_component<HEALTHCANVAS>();
    canvas->healthfill = bar;
    auto* coins = object("Coins").add_component<ui::Text>();
    auto* manager = controller_->object().add_component<GamePlayManager>();
    manager->RemainingCoins = coins;
    auto* target = object("Target").add_component<TrainingTarget>();
    target->hit_points = target->max_hit_points = 150.0f;
    Start(1);
    const int objectives = GameManager::Instance().Objectives;

    shooter::DamageInfo hit;
    hit.amount = 50.0f;
    target->apply_damage(hit);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->fill_amount, 0.5f); // 100 of the 200 that fill it
    hit.amount = 120.0f;
    hit.head_hit = true;
    target->apply_damage(hit);
    target->apply_damage(hit); // already down: no second kill
    Frames(1);
    EXPECT_EQ(coins->text, "150$");
    EXPECT_EQ(GamePlayManager::Totalkills, 1);
    EXPECT_EQ(GamePlayManager::HeadShoots, 1);
    EXPECT_EQ(GameManager::Instance().Objectives, objectives - 1);
    EXPECT_FLOAT_EQ(bar->fill_amount, 0.0f);
    shooter::NpcDamage::shared_hit_points = 0.0f;
}

TEST_F(GameplayParts, TheEnemyBarShowsTheSoldierThePlayerHitAndOnlyWhileHeStands) {
    auto* fill = object("Fill").add_component<ui::Image>();
    fill->image_type = ui::ImageType::Filled;
    engine::SceneObject& bar_object = object("HealthBar");
    auto* back = bar_object.add_component<ui::Image>();
    auto* canvas = bar_object.add_component<HEALTHCANVAS>();
    canvas->healthfill = fill;
    engine::SceneObject& player = object("Player");
    player.set_tag("Player");
    // The one the player fights, then a friend and an untouched enemy whose frames run after
    // his: before, the last one to run filled the bar.
    auto* fought = object("Fought").add_component<shooter::NpcDamage>();
    auto* friendly = object("Friend").add_component<shooter::NpcDamage>();
    auto* untouched = object("Untouched").add_component<shooter::NpcDamage>();
    fought->hitPoints = friendly->hitPoints = untouched->hitPoints = 100.0f;
    shooter::NpcDamage::shared_hit_points = 80.0f; // left over from the last level
    Start(1); // three enemies
    Frames(1);
    EXPECT_FALSE(back->enabled()) << "nobody hit yet";
    EXPECT_FALSE(fill->enabled());
    ASSERT_TRUE(canvas->label);
    EXPECT_EQ(canvas->label->text, "3 ENEMIES LEFT");

    shooter::DamageInfo hit;
    hit.attacker = engine::Ref<engine::SceneObject>(&player);
    hit.amount = 60.0f;
    fought->apply_damage(hit);
    shooter::DamageInfo friendly_fire; // a soldier's shot, not the player's
    friendly_fire.amount = 10.0f;
    friendly->apply_damage(friendly_fire);
    Frames(2);
    EXPECT_FLOAT_EQ(fill->fill_amount, 0.2f); // his 40 of the 200 that fill it
    EXPECT_TRUE(back->enabled());
    EXPECT_TRUE(fill->enabled());
    EXPECT_EQ(canvas->label->text, "ENEMY \u00B7 3 LEFT");

    fought->apply_damage(hit); // down
    Frames(2);
    EXPECT_FLOAT_EQ(fill->fill_amount, 0.0f);
    EXPECT_FALSE(back->enabled()) << "nobody left to show";
    EXPECT_EQ(canvas->label->text, "2 ENEMIES LEFT");
    shooter::NpcDamage::shared_hit_points = 0.0f;
}

TEST_F(GameplayParts, InTouchPlayTheTutorialNamesTheOnScreenControls) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch only" : "keyboard and mouse");
        input::set_touch_only(touch);
        auto& holder = object("Tutorial");
        auto* tutorial = holder.add_component<GameTutorial>();
        std::vector<ui::Text*> texts;
        for (int k = 1; k <= 6; ++k) {
            engine::SceneObject& step = object("TutorialStep" + std::to_string(k));
            texts.push_back(object("Label", &step).add_component<ui::Text>());
            texts.back()->text = "press a key";
            tutorial->Instruction.push_back(ref(step));
        }
        holder.add_component<TutorialSteps>()->tutorial = tutorial;
        Frames(1);
        for (const ui::Text* text : texts) {
            EXPECT_EQ(text->text.find("press a key") == std::string::npos, touch) << text->text;
            EXPECT_EQ(text->text.find("W A S D"), std::string::npos);
        }
        if (touch) {
            EXPECT_NE(texts[0]->text.find("stick"), std::string::npos) << texts[0]->text;
            EXPECT_NE(texts[5]->text.find("GET IN"), std::string::npos) << texts[5]->text;
        }
        engine::destroy(holder);
    }
    input::set_touch_only(false);
}

TEST_F(GameplayParts, InTouchPlayOnlyTheHudsPauseButtonIsOnTheScreen) {
    input::set_touch_only(true);
    auto* layout = object("FootControls").add_component<shooter::TouchLayout>();
    ASSERT_TRUE(layout->visible);
    Start(1);
    Frames(1);
    auto active = [&](const std::string& name) {
        const auto found = Named(name);
        return found.size() == 1 && found[0]->active_in_hierarchy();
    };
    EXPECT_FALSE(active("TouchPause")) << "the HUD's pause button is the one";
    EXPECT_TRUE(active("TouchFire"));
    EXPECT_TRUE(active("TouchMoveStick"));
    layout->set_visible(false);
    layout->set_visible(true); // F2, or the controls switched back on
    EXPECT_FALSE(active("TouchPause"));
    EXPECT_TRUE(active("TouchFire"));
    input::set_touch_only(false);
}

TEST_F(GameplayParts, ADeadPlayerLosesTheLevelOnceHoweverLongHeLies) {
    auto* player = object("Soldier").add_component<shooter::PlayerController>();
    Start(1);
    player->hit_points = 0.0f;
    Seconds(2.0);
    EXPECT_EQ(GameManager::Instance().GameStatus, std::optional<std::string>("Loose"));
    EXPECT_EQ(log_.count_containing("vibrate"), 1);
    EXPECT_EQ(log_.count_containing("Game loose being called multiple times !"), 0);
}

TEST_F(GameplayParts, TheShopsGunIsInHandWhenTheLevelStarts) {
    PreferenceKeys::SetInt(PreferenceKeys::Gun(3), 1);
    PreferenceKeys::SetInt(PreferenceKeys::SelectedGun, 3);
    engine::SceneObject& root = object("WeaponRoot");
    auto* inventory = root.add_component<shooter::WeaponInventory>();
    for (int slot = 0; slot < 7; ++slot) {
        engine::SceneObject& gun = object("Gun" + std::to_string(slot), &root);
        gun.add_component<shooter::Weapon>()->owned = slot <= 2;
        inventory->weaponOrder.push_back(ref(gun));
    }
    auto* manager = controller_->object().add_component<GamePlayManager>();
    manager->weapon = inventory;
    manager->ArmFromShop(); // as on the manager's creation, before the inventory's first frame
    Start(1);
    Frames(1);
    EXPECT_EQ(inventory->current, 5);
    EXPECT_TRUE(inventory->weapon_in_slot(5)->owned);
    EXPECT_FALSE(inventory->weapon_in_slot(4)->owned);
    for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(Active("Gun" + std::to_string(slot)), slot == 5) << slot;
}

} // namespace
