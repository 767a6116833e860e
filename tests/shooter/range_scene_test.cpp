// The FiringRange scene's weapons against the gun shop: the shop's eight guns sit in slots
// 2..9 in the shop's order, and a gun with a longer bar than another in the shop is not the
// weaker one in hand (damage per trigger pull, reach, and spread for accuracy).

#include <algorithm>
#include <cmath>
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
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/weapon.h"

namespace {

using nlohmann::json;

// A missing or malformed file makes the parse throw, which fails the test before any comparison.
json load(const std::string& scene) {
    std::ifstream in(std::string(IRONCONVOY_TEST_ASSET_DIR) + "/scenes/" + scene + ".json");
    return json::parse(in);
}

// Returns the first component of the type in file order, on any object when id is empty, or null
// when there is none. The pointer leads into scene, which must outlive it and stay unchanged.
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
        // Slots 0 and 1 are not sold in the shop, so gun 0 is found at entry 2 and gun 7 at entry
        // 9. Each entry's "ref" is the id of the object that carries the weapon.
        const json* w = component(range, "Weapon", order[static_cast<std::size_t>(gun + 2)]["ref"]);
        ASSERT_TRUE(w) << gun;
        const json& f = (*w)["fields"];
        EXPECT_EQ(f["display_name"], gun_shapes::gun_name(gun)) << "slot " << gun + 2 << " holds the shop's gun " << gun;
        const json& bars = players[static_cast<std::size_t>(gun)];
        // The keys must match the scene file letter for letter, including the spelling
        // "Accurracy".
        guns.push_back({bars["Range"].get<double>(), bars["Accurracy"].get<double>(), bars["Damage"].get<double>(),
                        f["range"].get<double>(), f["hip_spread"].get<double>(),
                        f["damage"].get<double>() * f.value("pellets", 1)});
    }
    // Every ordered pair is visited, so testing only for a longer bar covers both directions.
    // Equal bars demand nothing, which also makes a gun's comparison with itself harmless.
    for (std::size_t a = 0; a < guns.size(); ++a)
        for (std::size_t b = 0; b < guns.size(); ++b) {
            SCOPED_TRACE(std::string(gun_shapes::gun_name(static_cast<int>(a))) + " against " +
                         gun_shapes::gun_name(static_cast<int>(b)));
            if (guns[a].range_bar > guns[b].range_bar) {
                EXPECT_GT(guns[a].reach, guns[b].reach);
            }
            // Accuracy runs the other way from the other two: the longer bar must have the smaller
            // spread.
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

// Every gun held on the sights (the scoped rifle shows its scope picture instead) as the eye
// sees it: the eye at the origin looking along +Z, the gun hung from the pivot at the
// weapon's sight offset. Only the sight itself (posts, the bead, the reflex sight's hood,
// the launcher's side optic, the pistol's slide that carries its sights) may reach up to
// the aim line: the body stays over 1.25 degrees under it, so the dot and a soldier aimed
// at stay in view (the machine gun's carry handle and feed cover once hid both, 0.5 degrees
// under it, and the shotgun's barrel stood 1 degree under it). And the muzzle flash starts at the muzzle: ahead of every other part, level with
// the frontmost one (the muzzle itself), not off to one side of the gun.
TEST(FiringRangeScene, OnTheSightsOnlyTheSightReachesTheAimLineAndTheFlashSitsAtTheMuzzle) {
    const json range = load("FiringRange");
    const std::vector<std::string> sight_parts = {"FrontSight", "RearSight", "Bead", "LadderSight", "HoodLeft",
                                                  "HoodRight",  "HoodTop",   "ReflexPane", "ReflexDot", "Optic", "OpticLens", "Slide"};
    const auto cylinder = render::Mesh::builtin("cylinder"), capsule = render::Mesh::builtin("capsule");
    int guns = 0;
    for (const json& o : range["objects"]) {
        const json* w = component(range, "Weapon", o["id"]);
        const json* model = component(range, "HeldGunModel", o["id"]);
        if (!w || !model || (*w)["fields"].value("melee", false) ||
            (*w)["fields"].value("first_person_zoom_in_third_person", false))
            continue;
        const std::string name = (*w)["fields"]["display_name"];
        SCOPED_TRACE(name);
        ++guns;
        const json& offset = (*w)["fields"]["sight_offset"];
        enginetest::World world;
        engine::SceneObject& pivot = world.object("Pivot");
        pivot.transform().set_local_position({offset[0].get<float>(), offset[1].get<float>(), offset[2].get<float>()});
        engine::SceneObject& gun = world.object("Gun");
        gun.transform().set_parent(&pivot.transform(), false);
        {
            engine::ConstructionBatch batch(world.engine);
            gun.add_component<shooter::Weapon>();
            gun.add_component<HeldGunModel>()->gun = (*model)["fields"]["gun"].get<int>();
        }
        const engine::SceneObject* flash = gun.get_component<shooter::Weapon>()->muzzle_flash.get();
        ASSERT_TRUE(flash);
        const engine::Transform* held = gun.transform().find("HeldGun");
        const engine::Transform* shape = held ? held->find("Shape") : nullptr;
        ASSERT_TRUE(shape);
        float highest = -90.0f;
        std::string highest_part;
        engine::Vec3 muzzle{};
        float front = -1e9f;
        for (const auto& part : world.scene().objects()) {
            render::MeshRenderer* r = part->get_component<render::MeshRenderer>();
            if (!r) continue;
            // Built-in meshes are a unit across, cylinders and capsules two units long.
            const float long_half = r->mesh() == cylinder || r->mesh() == capsule ? 1.0f : 0.5f;
            const engine::Transform& t = part->transform();
            bool in_shape = false;
            for (const engine::Transform* up = t.parent(); up && !in_shape; up = up->parent()) in_shape = up == shape;
            if (!in_shape) continue;
            const bool sight = std::find(sight_parts.begin(), sight_parts.end(), part->name()) != sight_parts.end();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 p = t.transform_point({corner & 1 ? 0.5f : -0.5f, corner & 2 ? long_half : -long_half,
                                                          corner & 4 ? 0.5f : -0.5f});
                if (!sight && p.z > front) { // the muzzle: the part reaching furthest forward
                    front = p.z;
                    muzzle = t.position();
                }
                if (sight || p.z < 0.05f) continue; // the sight, or at or behind the near plane
                const float elevation = std::atan2(p.y, p.z) * engine::kRad2Deg;
                if (elevation > highest) {
                    highest = elevation;
                    highest_part = part->name();
                }
            }
        }
        EXPECT_LT(highest, -1.25f) << highest_part << " reaches up to the aim line";

        const engine::Vec3 at = flash->transform().position();
        EXPECT_GT(at.z, front - 0.01f) << "at the muzzle";
        EXPECT_LT(at.z, front + 0.08f) << "not floating ahead of it";
        EXPECT_NEAR(at.y, muzzle.y, 0.006f);
        EXPECT_NEAR(at.x, muzzle.x, 0.006f);
    }
    EXPECT_EQ(guns, 8) << "the sidearm and the shop's guns but the scoped rifle";
}

} // namespace
