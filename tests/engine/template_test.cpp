// Templates and copies of live objects: each new instance gets its own objects, and the
// references inside point to them.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/handler.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/template_asset.h"

using nlohmann::json;

namespace {

// Declared ahead because the gun and the enemy hold references to each other.
struct TfEnemy;

// Damage and Owner are registered and so are carried into copies. fired is not registered: it
// counts calls of the handler on this one gun.
struct TfGun : engine::Component {
    int Damage = 1;
    engine::Ref<TfEnemy> Owner;
    int fired = 0;
    void Fire() { ++fired; }
};

// Refers to its gun both as an object and as a component, and to Home, which the copy test places
// outside the copied tree. That covers references to be redirected as well as ones to be kept.
struct TfEnemy : engine::Component {
    int Ammo = 10;
    engine::Ref<engine::SceneObject> Weapon;
    engine::Ref<TfGun> Gun;
    engine::Ref<engine::SceneObject> Home;
    std::vector<engine::Handler> OnDeath;

    // Records what Weapon pointed to when the callback ran. It is still null if the references
    // were filled in too late.
    engine::SceneObject* weapon_at_created = nullptr;
    void on_created() override { weapon_at_created = Weapon.get(); }
};

// Has no registration below, so a copy has no way to recreate it.
struct TfUnlisted : engine::Component {};

// Spawns its template as soon as it exists, as a level's spawner does.
struct TfSpawner : engine::Component {
    engine::TemplateRef Template;
    // Instantiates from within the callback of an object that is itself being instantiated. A
    // template that contains its own spawner would therefore nest again at each level.
    void on_created() override { engine::instantiate(Template, {0, 0, 0}, engine::Quat{}); }
};

} // namespace

IRONCONVOY_COMPONENT(TfGun) {
    type.field("Damage", &TfGun::Damage).field("Owner", &TfGun::Owner).method("Fire", &TfGun::Fire);
}
IRONCONVOY_COMPONENT(TfSpawner) { type.field("Template", &TfSpawner::Template); }
IRONCONVOY_COMPONENT(TfEnemy) {
    type.field("Ammo", &TfEnemy::Ammo)
        .field("Weapon", &TfEnemy::Weapon)
        .field("Gun", &TfEnemy::Gun)
        .field("Home", &TfEnemy::Home)
        .field("OnDeath", &TfEnemy::OnDeath);
}

namespace {

// Has two roots, "enemy" with its gun and "marker", so the tests can see what becomes of a second
// root. The gun and the enemy refer to each other, and the death handler aims at the gun.
const char* const kEnemyTemplate = R"({ "objects": [
    { "id": "enemy", "name": "Enemy", "components": [ { "type": "TfEnemy", "fields": {
        "Ammo": 30, "Weapon": {"ref": "gun"}, "Gun": {"ref": "gun"},
        "OnDeath": [ { "target": "gun", "method": "Fire" } ] } } ] },
    { "id": "gun", "name": "Gun", "parent": "enemy", "position": [0, 1, 0],
      "components": [ { "type": "TfGun", "fields": { "Owner": {"ref": "enemy"} } } ] },
    { "id": "marker", "name": "Marker", "position": [0, 0, 2] }
] })";

void expect_near(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TemplateTest : public ::testing::Test {
protected:
    // Puts the parsed template straight into the shared store, so no file is needed. The store is
    // not part of the fixture, so the destructor has to clear it for the next test.
    TemplateTest() { engine::templates().put("templates/tf_enemy.json", json::parse(kEnemyTemplate)); }
    ~TemplateTest() override { engine::templates().clear(); }

    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    engine::Scene& scene = engine.reset_to_empty_scene("Test");
    engine::LogCapture log;
    const engine::TemplateRef enemy{"templates/tf_enemy.json"};

    // Returns the match number nth, counted from 0, or null. nth goes down only when the name
    // fits, because && skips the second half otherwise: with nth 1 the first match is passed over
    // and the second returned.
    engine::SceneObject* named(const std::string& name, int nth = 0) const {
        for (const auto& o : scene.objects())
            if (o->name() == name && nth-- == 0) return o.get();
        return nullptr;
    }
};

TEST_F(TemplateTest, EachInstanceReferencesItsOwnCopies) {
    engine::SceneObject* a = engine::instantiate(enemy, {10, 0, 0}, engine::Quat::euler(0, 90, 0));
    engine::SceneObject* b = engine::instantiate(enemy, {0, 0, 0}, engine::Quat::identity());
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(log.records().empty());
    // Three objects for each of the two instances.
    EXPECT_EQ(scene.objects().size(), 6u);

    for (engine::SceneObject* root : {a, b}) {
        SCOPED_TRACE(root == a ? "first" : "second");
        auto* e = root->get_component<TfEnemy>();
        ASSERT_NE(e, nullptr);
        engine::SceneObject& gun = root->transform().child(0)->object();
        EXPECT_EQ(e->Ammo, 30);
        EXPECT_EQ(e->Weapon.get(), &gun);
        EXPECT_EQ(e->Gun.get(), gun.get_component<TfGun>());
        EXPECT_EQ(gun.get_component<TfGun>()->Owner.get(), e);
        EXPECT_EQ(e->weapon_at_created, &gun); // callbacks ran after the references were set
        e->OnDeath[0].call();
        // Exactly 1 in both rounds: each handler fired its own gun. Had both handlers been bound
        // to the same gun, one would show 0 or 2.
        EXPECT_EQ(gun.get_component<TfGun>()->fired, 1);
    }

    // The first root lands on the given pose, the second keeps its place relative to it.
    expect_near(a->transform().position(), {10, 0, 0});
    // The gun sits at (0, 1, 0), on the axis of the turn, so the yaw of 90 does not move it
    // sideways.
    expect_near(a->transform().child(0)->position(), {10, 1, 0});
    // The marker's offset (0, 0, 2) is turned by the yaw of 90 to (2, 0, 0) and added to (10, 0,
    // 0).
    expect_near(named("Marker", 0)->transform().position(), {12, 0, 0});
    expect_near(named("Marker", 1)->transform().position(), {0, 0, 2});
}

TEST_F(TemplateTest, InstancesGoUnderTheParentInItsScene) {
    engine::SceneObject& holder = engine.persistent_scene().create_object("Holder");
    holder.transform().set_position({5, 0, 0});
    engine::SceneObject* e = engine::instantiate(enemy, {5, 0, 3}, engine::Quat::identity(), &holder.transform());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->transform().parent(), &holder.transform());
    EXPECT_EQ(&e->scene(), &engine.persistent_scene());
    expect_near(e->transform().position(), {5, 0, 3});
    // The given pose is in world space even with a parent: (5, 0, 3) less the holder's (5, 0, 0)
    // leaves (0, 0, 3).
    expect_near(e->transform().local_position(), {0, 0, 3});
}

TEST_F(TemplateTest, TemplatesAreReadFromTheAssetRootOnceAndFailuresLogged) {
    static std::atomic<int> counter{0};
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
        ("ironconvoy_template_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root / "templates");
    // The asset root is shared beyond this test, so the old value is kept and put back at the end.
    const std::filesystem::path saved_root = engine::asset_root();
    engine::set_asset_root(root);
    std::ofstream(root / "templates/crate.json") << R"({"objects": [{"id": "crate", "name": "Crate"}]})";

    const engine::TemplateRef crate{"templates/crate.json"};
    ASSERT_NE(engine::instantiate(crate, {}, {}), nullptr);
    // The new content is not JSON, so a second read of the file would make the next instantiate
    // fail.
    std::ofstream(root / "templates/crate.json") << "changed on disk, not read again";
    EXPECT_NE(engine::instantiate(crate, {}, {}), nullptr);
    EXPECT_NE(named("Crate", 1), nullptr);

    const engine::TemplateRef missing{"templates/missing.json"};
    EXPECT_EQ(engine::instantiate(missing, {}, {}), nullptr);
    EXPECT_EQ(engine::instantiate(missing, {}, {}), nullptr);
    // The failure is remembered as well. Two attempts log one failed opening, while each attempt
    // reports that the template is not available.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "template \"templates/missing.json\": cannot be opened"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error,
                        "instantiate: template \"templates/missing.json\" is not available"),
              2);

    engine::set_asset_root(saved_root);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

TEST_F(TemplateTest, ACopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    engine::SceneObject& base = scene.create_object("Base");
    engine::SceneObject& tank = scene.create_object("Tank");
    engine::SceneObject& turret = scene.create_object("Turret", &tank.transform());
    turret.transform().set_local_position({0, 2, 0});
    auto* gun = turret.add_component<TfGun>();
    turret.add_component<TfUnlisted>();
    auto* tank_enemy = tank.add_component<TfEnemy>();
    tank_enemy->Ammo = 42;
    // Weapon, Gun and the handler point into the tree about to be copied, whereas Home points at
    // "Base" beside it. The copy has to treat the two kinds differently.
    tank_enemy->Weapon = &turret;
    tank_enemy->Gun = gun;
    tank_enemy->Home = &base;
    tank_enemy->OnDeath.push_back({engine::Ref<engine::SceneObject>(&turret), "Fire", {}});
    gun->Damage = 7;
    gun->Owner = tank_enemy;

    engine::SceneObject* copy = engine::instantiate(tank, {0, 0, 5}, engine::Quat::identity());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &tank);
    // The component that cannot be copied costs a warning and nothing else: the turret and its gun
    // are still copied.
    EXPECT_EQ(log.count(engine::LogLevel::Warning,
                        "copy of \"Tank\": object \"Turret\" has a component of an unregistered type; "
                        "the copy goes without it"),
              1);
    ASSERT_EQ(copy->transform().child_count(), 1);
    engine::SceneObject& copied_turret = copy->transform().child(0)->object();
    auto* copied_enemy = copy->get_component<TfEnemy>();
    auto* copied_gun = copied_turret.get_component<TfGun>();
    ASSERT_TRUE(copied_enemy && copied_gun);
    EXPECT_EQ(copied_turret.get_component<TfUnlisted>(), nullptr);

    EXPECT_EQ(copied_enemy->Ammo, 42);
    EXPECT_EQ(copied_enemy->Weapon.get(), &copied_turret);
    EXPECT_EQ(copied_enemy->Gun.get(), copied_gun);
    EXPECT_EQ(copied_enemy->Home.get(), &base); // outside the copied subtree: kept
    // As with templates, the references were already redirected when on_created ran on the copy.
    EXPECT_EQ(copied_enemy->weapon_at_created, &copied_turret);
    EXPECT_EQ(copied_gun->Damage, 7);
    EXPECT_EQ(copied_gun->Owner.get(), copied_enemy);
    copied_enemy->OnDeath[0].call();
    EXPECT_EQ(copied_gun->fired, 1);
    // The copied handler must reach the copied gun and leave the original one alone.
    EXPECT_EQ(gun->fired, 0);

    expect_near(copy->transform().position(), {0, 0, 5});
    // The pose passed in applies to the root of the copy; the child keeps its place relative to
    // it.
    expect_near(copied_turret.transform().local_position(), {0, 2, 0});
    EXPECT_EQ(tank_enemy->Weapon.get(), &turret); // the original is untouched
    EXPECT_EQ(gun->Owner.get(), tank_enemy);
}

} // namespace

namespace {

TEST_F(TemplateTest, ATemplateThatSpawnsItselfIsRefusedInsteadOfNestingWithoutEnd) {
    // Builds a template of one object whose spawner refers to the given path, spliced into the
    // JSON as text.
    const auto spawner = [](const char* spawns) {
        return json::parse(std::string(R"({"objects": [{"id": "s", "name": "Spawner", "components": [
            {"type": "TfSpawner", "fields": {"Template": {"template": ")") + spawns + R"("}}}]}]})");
    };
    // Directly, under another spelling of its own path, and through a second template.
    engine::templates().put("templates/self.json", spawner("templates/./self.json"));
    engine::templates().put("templates/ping.json", spawner("templates/pong.json"));
    engine::templates().put("templates/pong.json", spawner("templates/ping.json"));
    for (const char* start : {"templates/self.json", "templates/ping.json"}) {
        log.clear();
        // The scene is not emptied between the two rounds, so new objects are counted from here.
        const std::size_t before = scene.objects().size();
        // The outer call still succeeds; only the nested one that would close the loop is refused.
        // From ping, for example, ping and pong are built and the second ping is turned down,
        // which leaves two objects and one message.
        EXPECT_NE(engine::instantiate(engine::TemplateRef{start}, {0, 0, 0}, engine::Quat{}), nullptr) << start;
        EXPECT_EQ(log.count_containing("includes itself"), 1) << start;
        // Each template of the loop was built once, then the loop was cut.
        EXPECT_EQ(scene.objects().size() - before, std::string(start) == "templates/self.json" ? 1u : 2u) << start;
    }
}

} // namespace
