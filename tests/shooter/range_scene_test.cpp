// The FiringRange scene's weapons against the gun shop: the shop's eight guns sit in slots
// 2..9 in the shop's order, and a gun with a longer bar than another in the shop is not the
// weaker one in hand (damage per trigger pull, reach, and spread for accuracy).

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine_fixture.h"
#include "models/GunShapes.h"
#include "models/HeldGunModel.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace {

using nlohmann::json;

json load(const std::string& scene) {
    std::ifstream in(std::string(IRONCONVOY_TEST_ASSET_DIR) + "/scenes/" + scene + ".json");
    return json::parse(in);
}

const json* component(const json& scene, const std::string& type, const std::string& id = {}) {
    for (const json& o : scene["objects"])
        if (id.empty() || o["id"] == id)
            if (o.contains("components"))
                for (const json& c : o["components"])
                    if (c["type"] == type) return &c;
    return nullptr;
}

TEST(FiringRangeScene, TheShopsGunsInTheirSlotsFollowTheShopsBars) {
    const json shop = load("PlayerSelection");
    const json range = load("FiringRange");
    const json* selection = component(shop, "PlayerSelection");
    const json* inventory = component(range, "WeaponInventory");
    ASSERT_TRUE(selection && inventory);
    const json& players = (*selection)["fields"]["Players"];
    const json& order = (*inventory)["fields"]["weaponOrder"];
    ASSERT_EQ(players.size(), 8u);
    ASSERT_EQ(order.size(), 10u);

    struct Gun {
        double range_bar, accuracy_bar, damage_bar;
        double reach, spread, damage_per_pull;
    };
    std::vector<Gun> guns;
    for (int gun = 0; gun < 8; ++gun) {
        const json* w = component(range, "Weapon", order[static_cast<std::size_t>(gun + 2)]["ref"]);
        ASSERT_TRUE(w) << gun;
        const json& f = (*w)["fields"];
        EXPECT_EQ(f["display_name"], gun_shapes::gun_name(gun)) << "slot " << gun + 2 << " holds the shop's gun " << gun;
        const json& bars = players[static_cast<std::size_t>(gun)];
        guns.push_back({bars["Range"].get<double>(), bars["Accurracy"].get<double>(), bars["Damage"].get<double>(),
                        f["range"].get<double>(), f["hip_spread"].get<double>(),
                        f["damage"].get<double>() * f.value("pellets", 1)});
    }
    for (std::size_t a = 0; a < guns.size(); ++a)
        for (std::size_t b = 0; b < guns.size(); ++b) {
            SCOPED_TRACE(std::string(gun_shapes::gun_name(static_cast<int>(a))) + " against " +
                         gun_shapes::gun_name(static_cast<int>(b)));
            if (guns[a].range_bar > guns[b].range_bar) {
                EXPECT_GT(guns[a].reach, guns[b].reach);
            }
            if (guns[a].accuracy_bar > guns[b].accuracy_bar) {
                EXPECT_LT(guns[a].spread, guns[b].spread);
            }
            if (guns[a].damage_bar > guns[b].damage_bar) {
                EXPECT_GT(guns[a].damage_per_pull, guns[b].damage_per_pull);
            }
        }
}

// The Ranger AR's reflex sight: on the sights (the weapon pivot at the gun's sight offset
// from the eye) its red dot sits on the aiming line, inside the hood's window, and nothing
// of the sight's body stands between the eye and the dot.
TEST(FiringRangeScene, TheRangerArsRedDotSitsOnTheAimingLine) {
    const json range = load("FiringRange");
    const json* weapon = nullptr;
    const json* model = nullptr;
    for (const json& o : range["objects"]) {
        const json* w = component(range, "Weapon", o["id"]);
        if (w && (*w)["fields"]["display_name"] == "Ranger AR") {
            weapon = w;
            model = component(range, "HeldGunModel", o["id"]);
        }
    }
    ASSERT_TRUE(weapon && model);
    const json& offset = (*weapon)["fields"]["sight_offset"];
    enginetest::World world;
    engine::SceneObject& eye = world.object("Eye");
    engine::SceneObject& pivot = world.object("Pivot");
    pivot.transform().set_parent(&eye.transform(), false);
    pivot.transform().set_local_position({offset[0].get<float>(), offset[1].get<float>(), offset[2].get<float>()});
    engine::SceneObject& gun = world.object("Gun");
    gun.transform().set_parent(&pivot.transform(), false);
    {
        engine::ConstructionBatch batch(world.engine);
        gun.add_component<HeldGunModel>()->gun = (*model)["fields"]["gun"].get<int>();
    }
    auto find = [&](const char* name) -> engine::Vec3 {
        for (const auto& o : world.scene().objects())
            if (o->name() == name) return o->transform().position();
        ADD_FAILURE() << "no " << name;
        return {};
    };
    const engine::Vec3 dot = find("ReflexDot");
    EXPECT_NEAR(dot.x, 0.0f, 0.002f);
    EXPECT_NEAR(dot.y, 0.0f, 0.002f);
    EXPECT_GT(dot.z, 0.3f) << "ahead of the eye, past the near clip";
    const engine::Vec3 left = find("HoodLeft"), right = find("HoodRight"), top = find("HoodTop");
    EXPECT_LT(left.x, -0.02f);
    EXPECT_GT(right.x, 0.02f);
    EXPECT_GT(top.y, 0.03f);
    EXPECT_LT(find("Emitter").y, -0.015f) << "the emitter sits below the line of sight";
}

} // namespace
