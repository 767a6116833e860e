// The colour-blind choice reaches the soldiers: every soldier of the range (all three sides)
// wears its side's uniform and armband of the palette chosen before the scene loads, and
// the soldiers on screen change when the player switches it; their rifles keep their look.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "ai/FriendMarker.h"
#include "ai/SoldierKit.h"
#include "app/platform_systems.h"
#include "models/ModelParts.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/npc_damage.h"
#include "scene_fixture.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

namespace {

engine::Color part_colour(engine::SceneObject& model, const std::string& name) {
    for (auto* r : model.get_components_in_children<render::MeshRenderer>(true))
        if (r->object().name() == name) return r->color;
    ADD_FAILURE() << "no part " << name << " on " << model.name();
    return {};
}

void expect_colour(engine::Color got, engine::Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
}

// The rifle parts' colours of every soldier, by renderer.
std::map<const render::MeshRenderer*, engine::Color> rifle_colours(engine::Engine& eng) {
    std::map<const render::MeshRenderer*, engine::Color> out;
    for (SoldierKit* kit : eng.find_components<SoldierKit>())
        for (auto* r : kit->object().get_components_in_children<render::MeshRenderer>(true))
            for (const engine::Transform* t = &r->object().transform(); t; t = t->parent())
                if (t->object().name() == "Rifle") {
                    out[r] = r->color;
                    break;
                }
    return out;
}

// Each soldier wears what the palette gives its faction; returns how many were looked at.
int expect_side_colours(engine::Engine& eng, bool colour_blind) {
    int soldiers = 0;
    for (SoldierKit* kit : eng.find_components<SoldierKit>()) {
        const AI* ai = kit->object().get_component_in_parent<AI>();
        if (!ai) continue;
        const model_parts::Side side = model_parts::side_of_faction(ai->factionNum);
        const std::string who = kit->object().transform().parent()->object().name() + " (faction " +
                                std::to_string(ai->factionNum) + (colour_blind ? ", colour-blind)" : ")");
        const engine::Color uniform = model_parts::side_color(side);
        expect_colour(part_colour(kit->object(), "Torso"), uniform, who + " torso");
        expect_colour(part_colour(kit->object(), "Vest"), model_parts::shade(uniform, 0.72f), who + " vest");
        expect_colour(part_colour(kit->object(), "Armband"), model_parts::side_armband(side), who + " armband");
        expect_colour(part_colour(kit->object(), "Head"), model_parts::palette::kSkin, who + " face");
        ++soldiers;
    }
    return soldiers;
}

using SideColours = settingstest::ReturningPlayer;

// The soldiers' range, loaded with every system, a frame at a time.
struct Range {
    engine::VirtualClock clock;
    engine::Engine eng{&clock};
    app::PlatformSystems systems{eng, nullptr};
    // `use_game_scenes`: the fixture's, which lets the engine load the game's scenes.
    explicit Range(void (*use_game_scenes)(engine::Engine&)) {
        use_game_scenes(eng);
        EXPECT_TRUE(eng.load_scene_now("NpcRange"));
    }
    ~Range() { eng.reset_to_empty_scene("Shutdown"); }
    void frame() {
        clock.advance(1.0 / 60.0);
        eng.run_frame();
    }
};

} // namespace

TEST_F(SideColours, SoldiersWearThePaletteChosenBeforeTheLoadAndFollowASwitch) {
    for (const bool blind_at_load : {false, true}) {
        SCOPED_TRACE(blind_at_load ? "colour-blind at load" : "usual at load");
        settings::set(settings::keys::ColourBlind, blind_at_load ? 1 : 0);
        Range range(UseGameScenes);
        engine::Engine& eng = range.eng;
        auto frame = [&] { range.frame(); };
        frame();
        // Friends, enemies and the third side of the range.
        EXPECT_EQ(expect_side_colours(eng, blind_at_load), 8);
        const auto rifles = rifle_colours(eng);
        ASSERT_FALSE(rifles.empty());

        settings::set(settings::keys::ColourBlind, blind_at_load ? 0 : 1);
        frame();
        EXPECT_EQ(expect_side_colours(eng, !blind_at_load), 8);
        EXPECT_EQ(rifle_colours(eng), rifles) << "a rifle changed colour with the uniform";
    }
}

// The chevron over a friend's head: up over every living friend of the range in the friends'
// blue of the palette in use (following a switch), over no enemy or third-side soldier, and
// gone from a friend the player turned against and from a dead one.
TEST_F(SideColours, OnlyLivingFriendsWearTheFriendMarkerInThePalettesBlue) {
    settings::set(settings::keys::ColourBlind, 0);
    Range range(UseGameScenes);
    engine::Engine& eng = range.eng;
    auto frame = [&] { range.frame(); };
    frame();
    std::vector<AI*> friends;
    std::vector<FriendMarker*> marks;
    for (FriendMarker* marker : eng.find_components<FriendMarker>()) {
        AI* ai = marker->object().get_component_in_parent<AI>();
        ASSERT_TRUE(ai);
        EXPECT_EQ(marker->shown(), ai->factionNum == 1) << "faction " << ai->factionNum;
        if (ai->factionNum != 1) continue;
        friends.push_back(ai);
        marks.push_back(marker);
        const engine::Transform* chevron = marker->object().transform().find("FriendMarker");
        ASSERT_TRUE(chevron);
        EXPECT_GT(chevron->position().y, ai->transform().position().y + 1.6f) << "over the head";
        expect_colour(part_colour(marker->object(), "Left"), model_parts::side_armband(model_parts::Side::Player), "usual blue");
    }
    ASSERT_GE(friends.size(), 2u);
    settings::set(settings::keys::ColourBlind, 1);
    frame();
    expect_colour(part_colour(marks[0]->object(), "Right"),
                  model_parts::side_color(model_parts::Side::Player), "colour-blind blue");

    friends[0]->playerAttacked = true;
    ASSERT_TRUE(friends[1]->damageComponent);
    friends[1]->damageComponent->dead = true;
    frame();
    EXPECT_FALSE(marks[0]->shown()) << "turned on the player";
    EXPECT_FALSE(marks[1]->shown()) << "dead";
    settings::set(settings::keys::ColourBlind, 0);
}
