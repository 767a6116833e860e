// The menu models: every backdrop variant and figure builds lit parts without a warning,
// the eight guns differ from each other, a bad gun number builds nothing, and the turning
// runs on unscaled time.

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine_fixture.h"
#include "frontend/AircraftModel.h"
#include "models/BusModel.h"
#include "models/GunModel.h"
#include "frontend/MenuBackdrop.h"
#include "frontend/RobotFigure.h"
#include "models/SoldierFigure.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"

namespace {

int renderers_under(const engine::SceneObject& o) {
    return static_cast<int>(o.get_components_in_children<render::MeshRenderer>().size());
}

// The parts' meshes, local positions and colours, in build order: what tells two guns apart.
std::string signature(const engine::SceneObject& o) {
    std::string out;
    for (render::MeshRenderer* r : o.get_components_in_children<render::MeshRenderer>()) {
        // Rounding to hundredths keeps float noise from making two equal guns look different:
        // 0.254 becomes 25.
        engine::Vec3 p = r->transform().local_position();
        out += r->mesh_name + "@" + std::to_string(std::lround(p.x * 100)) + "," + std::to_string(std::lround(p.y * 100)) +
               ";";
    }
    return out;
}

// One row of the build test. add is a plain function pointer, so the lambdas in the table cannot
// capture anything. min_parts is a lower bound, which leaves room to add detail to a model without
// touching the test.
struct ModelCase {
    const char* name;
    void (*add)(engine::SceneObject&);
    int min_parts;
};

// Runs set while the batch is still open, so the fields hold their values before it closes on
// return. T has to be named at the call, since it cannot be deduced from a lambda.
template <class T>
T* add_in_batch(engine::SceneObject& o, void (*set)(T&)) {
    engine::ConstructionBatch batch;
    T* c = o.add_component<T>();
    set(*c);
    return c;
}

TEST(ArtModels, EveryBackdropAndFigureBuildsMeshesWithoutWarnings) {
    const ModelCase cases[] = {
        {"backdrop base", [](engine::SceneObject& o) { add_in_batch<MenuBackdrop>(o, [](MenuBackdrop& b) { b.variant = "base"; }); }, 300},
        {"backdrop convoy", [](engine::SceneObject& o) { add_in_batch<MenuBackdrop>(o, [](MenuBackdrop& b) { b.variant = "convoy"; }); }, 300},
        {"backdrop armory", [](engine::SceneObject& o) { add_in_batch<MenuBackdrop>(o, [](MenuBackdrop& b) { b.variant = "armory"; }); }, 300},
        {"backdrop city", [](engine::SceneObject& o) { add_in_batch<MenuBackdrop>(o, [](MenuBackdrop& b) { b.variant = "city"; }); }, 300},
        {"soldier stand", [](engine::SceneObject& o) { add_in_batch<SoldierFigure>(o, [](SoldierFigure& s) { s.pose = "stand"; }); }, 20},
        {"soldier salute", [](engine::SceneObject& o) { add_in_batch<SoldierFigure>(o, [](SoldierFigure& s) { s.pose = "salute"; }); }, 20},
        {"soldier aim", [](engine::SceneObject& o) { add_in_batch<SoldierFigure>(o, [](SoldierFigure& s) { s.pose = "aim"; }); }, 20},
        {"soldier walk", [](engine::SceneObject& o) { add_in_batch<SoldierFigure>(o, [](SoldierFigure& s) { s.pose = "walk"; }); }, 20},
        {"robot", [](engine::SceneObject& o) { o.add_component<RobotFigure>(); }, 20},
        {"bus", [](engine::SceneObject& o) { o.add_component<BusModel>(); }, 20},
        {"aircraft", [](engine::SceneObject& o) { o.add_component<AircraftModel>(); }, 15},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture opens before the world does, so messages from setting up the world and
        // building the model are checked as well. Each case gets its own pair, which ties a stray
        // warning to the model named in the trace.
        engine::LogCapture log;
        enginetest::World w;
        engine::SceneObject& o = w.object("model");
        c.add(o);
        w.frames(3);
        EXPECT_GE(renderers_under(o), c.min_parts);
        for (const engine::LogRecord& r : log.records()) EXPECT_EQ(r.level, engine::LogLevel::Info) << r.text;
    }
}

TEST(ArtModels, TheEightGunsAreDistinctAndAboutTwoUnitsLong) {
    enginetest::World w;
    std::set<std::string> seen;
    for (int gun = 0; gun < GunModel::kGunCount; ++gun) {
        SCOPED_TRACE(GunModel::gun_name(gun));
        engine::SceneObject& o = w.object("gun");
        add_in_batch<GunModel>(o, [](GunModel&) {})->gun = gun;
        // The number was assigned after the batch had closed, so the parts have to be built again
        // for it. The frame that follows lets replaced parts go before they are counted.
        o.get_component<GunModel>()->rebuild();
        w.frame();
        EXPECT_GE(renderers_under(o), 8);
        // insert() reports false in second when an equal signature is already in the set, that is,
        // when an earlier gun has the same parts in the same places.
        EXPECT_TRUE(seen.insert(signature(o)).second) << "gun " << gun << " looks like another";
        // Starts inside out, so the first part's bounds replace both values.
        float min_x = 1e9f, max_x = -1e9f;
        for (render::MeshRenderer* r : o.get_components_in_children<render::MeshRenderer>()) {
            render::Bounds b = r->world_bounds();
            min_x = std::min(min_x, b.min().x);
            max_x = std::max(max_x, b.max().x);
        }
        // Allows lengths from 1.85 to 2.55 along x, with the middle within 0.2 of the origin. Ends
        // at -1.0 and 1.3 pass: length 2.3, middle 0.15.
        EXPECT_NEAR(max_x - min_x, 2.2f, 0.35f);
        EXPECT_NEAR((max_x + min_x) * 0.5f, 0.0f, 0.2f);
        w.engine.destroy(o);
    }
    EXPECT_STREQ(GunModel::gun_name(7), "Havoc RL");
    // One past the last gun gives an empty string and not null, which EXPECT_STREQ tells apart.
    EXPECT_STREQ(GunModel::gun_name(8), "");
}

TEST(ArtModels, AGunOutsideZeroToSevenIsLoggedAndBuildsNothing) {
    // The nearest bad numbers on either side of the valid range.
    for (int gun : {-1, 8}) {
        SCOPED_TRACE(gun);
        engine::LogCapture log;
        enginetest::World w;
        engine::SceneObject& o = w.object("shop gun");
        {
            engine::ConstructionBatch batch;
            // Set inside the batch, so the build meets the bad number without a call to rebuild().
            // That keeps the expected warning count at exactly one.
            o.add_component<GunModel>()->gun = gun;
        }
        w.frame();
        EXPECT_EQ(renderers_under(o), 0);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "GunModel on \"shop gun\": no gun " + std::to_string(gun) +
                                                           " (0..7); nothing built"),
                  1);
    }
}

TEST(ArtModels, RebuildingReplacesThePartsInsteadOfAddingToThem) {
    enginetest::World w;
    engine::SceneObject& o = w.object("shop gun");
    GunModel* g = o.add_component<GunModel>();
    w.frame();
    g->gun = 7;
    g->rebuild();
    w.frame(); // the old parts go at the end of the frame
    const int rocket_parts = renderers_under(o);
    // Same gun again: if rebuild() added parts, the count would double here.
    g->rebuild();
    w.frame();
    EXPECT_EQ(renderers_under(o), rocket_parts);
    // The parts hang under a single child. This catches an emptied holder left behind by a
    // rebuild, which the renderer count would not show.
    EXPECT_EQ(o.transform().child_count(), 1);
}

TEST(ArtModels, BackdropTurnsAtItsSpeedEvenWhileTheGameIsPaused) {
    enginetest::World w;
    engine::SceneObject& o = w.object("backdrop");
    MenuBackdrop* b = add_in_batch<MenuBackdrop>(o, [](MenuBackdrop& m) { m.turn_speed = 10.0f; });
    // At scale 0 scaled time stands still, so the angle below can only come from unscaled time.
    w.engine.time().set_time_scale(0.0f);
    w.frames(30, 0.1); // 3 s
    engine::Transform* root = o.transform().find("Backdrop");
    ASSERT_NE(root, nullptr);
    // 3 s at 10 degrees per second is 30 degrees. Each frame turns 1 degree, so the tolerance of
    // 1.5 forgives one frame without a turn.
    EXPECT_NEAR(root->local_euler_angles().y, 30.0f, 1.5f);
    EXPECT_EQ(o.transform().euler_angles().y, 0.0f); // its own object stays where the scene put it
    (void)b;
}

TEST(ArtModels, AnUnknownVariantOrPoseIsLoggedAndFallsBack) {
    engine::LogCapture log;
    enginetest::World w;
    engine::SceneObject& a = w.object("menu");
    add_in_batch<MenuBackdrop>(a, [](MenuBackdrop& m) { m.variant = "jungle"; });
    engine::SceneObject& s = w.object("guard");
    add_in_batch<SoldierFigure>(s, [](SoldierFigure& f) { f.pose = "dance"; });
    w.frame();
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "MenuBackdrop on \"menu\": unknown variant \"jungle\", showing \"base\""), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "SoldierFigure on \"guard\": unknown pose \"dance\", standing instead"), 1);
    // The fallback has to be a complete model, so the minimums are those of the build test's
    // table.
    EXPECT_GE(renderers_under(a), 300);
    EXPECT_GE(renderers_under(s), 20);
}

// The showcase scene names every model and field the way other scenes do.
TEST(ArtModels, TheArtTestSceneLoadsEveryModelWithoutProblems) {
    engine::LogCapture log;
    enginetest::World w;
    std::ifstream in(std::string(IRONCONVOY_TEST_ASSET_DIR) + "/scenes/ArtTest.json");
    // Stops here if the file cannot be opened; parsing an empty stream would throw and hide the
    // cause.
    ASSERT_TRUE(in);
    nlohmann::json doc = nlohmann::json::parse(in);
    engine::SceneFileLoad load = engine::load_scene_json(w.scene(), doc, "ArtTest.json");
    ASSERT_TRUE(load.loaded);
    // Loading can succeed and still count problems, so both are checked.
    EXPECT_EQ(load.problems, 0);
    w.frames(2);
    EXPECT_EQ(w.engine.find_components<GunModel>().size(), 8u);
    EXPECT_EQ(w.engine.find_components<MenuBackdrop>().size(), 4u);
    for (const engine::LogRecord& r : log.records()) EXPECT_EQ(r.level, engine::LogLevel::Info) << r.text;
}

} // namespace
