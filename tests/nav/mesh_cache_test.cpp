/*
 * Checks when a navigation mesh is read back from disk and when it is baked anew. The cache file's
 * path is derived from a key over the scene's geometry and the bake settings, so changing either
 * leads to another file. Damaged files must be noticed, logged and replaced by a new bake. The
 * last test leaves baking to the frame loop while scenes come and go. The counters in stats() add
 * up over a whole test, so the expected numbers are running totals.
 */
#include <filesystem>
#include <fstream>

#include "nav/nav_fixture.h"
#include "platform/device/file_io.h"
#include "platform/engine/log.h"
#include "platform/nav/bake_key.h"
#include "platform/nav/mesh_cache.h"
#include "platform/nav/scene_geometry.h"

namespace navtest {
namespace {

struct CacheTest : NavTest {
    CacheTest() {
        ground();
        box({3, 1, 3}, {2, 2, 2});
    }
    // Worked out from the scene and settings as they are at the call. To compare with an earlier
    // file, take its path before changing anything.
    std::filesystem::path cache_file() {
        return nav::cache_path(nav::bake_key(nav::collect_navigation_geometry(world.scene()),
                                             nav_system.bake_settings()));
    }
};

TEST_F(CacheTest, SecondLoadReadsTheCacheInsteadOfBaking) {
    engine::LogCapture log;
    ASSERT_TRUE(nav_system.bake_now(world.scene()));
    EXPECT_EQ(nav_system.stats().bakes, 1);
    EXPECT_TRUE(std::filesystem::exists(cache_file()));
    int polygons = nav_system.stats().polygons;
    EXPECT_GT(polygons, 0);

    // Returns true for a loaded mesh as well as a baked one; only the counters and the log tell
    // them apart.
    ASSERT_TRUE(nav_system.bake_now(world.scene()));
    EXPECT_EQ(nav_system.stats().bakes, 1);
    EXPECT_EQ(nav_system.stats().cache_hits, 1);
    // The mesh read back must have as many polygons as the one that was written.
    EXPECT_EQ(nav_system.stats().polygons, polygons);
    EXPECT_EQ(log.count_containing("nav: cached mesh for scene"), 1);
    EXPECT_EQ(log.count_containing("nav: baked mesh for scene"), 1);
}

TEST_F(CacheTest, ChangedInputsMissTheCache) {
    ASSERT_TRUE(nav_system.bake_now(world.scene()));
    std::filesystem::path first = cache_file();

    // Changes the geometry half of the key; the wider agent radius below changes the settings
    // half.
    box({-5, 0.5f, -5}, {1, 1, 1}); // one more obstacle
    ASSERT_TRUE(nav_system.bake_now(world.scene()));
    EXPECT_EQ(nav_system.stats().bakes, 2);
    EXPECT_NE(cache_file(), first);

    nav::BakeSettings wider = nav_system.bake_settings();
    wider.agent_radius = 1.0f;
    nav_system.set_bake_settings(wider);
    ASSERT_TRUE(nav_system.bake_now(world.scene()));
    EXPECT_EQ(nav_system.stats().bakes, 3);
    EXPECT_EQ(nav_system.stats().cache_hits, 0);
}

struct BrokenFile {
    const char* name;
    // Damages a whole, valid cache file's bytes.
    std::string (*damage)(std::string);
};

class BrokenCache : public CacheTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenCache, IsLoggedAndRebuilt) {
    ASSERT_TRUE(nav_system.bake_now(world.scene()));
    std::filesystem::path file = cache_file();
    // The intact bytes serve twice: as the input to the damage and as the expected content after
    // the rebuild.
    device::FileRead good = device::read_file(file);
    ASSERT_TRUE(good.ok());
    ASSERT_TRUE(device::write_file_atomic(file, GetParam().damage(good.content)));

    // Opened after the first bake, so it holds only what the second one says about the file.
    engine::LogCapture log;
    // Shows that the rebuilt mesh can be used, not just that a bake was counted.
    nav::NavAgent* a = agent({0, 0, 0});
    ASSERT_TRUE(nav_system.bake_now(world.scene()));
    EXPECT_EQ(log.count_containing("is broken"), 1);
    EXPECT_EQ(nav_system.stats().bakes, 2);
    EXPECT_EQ(nav_system.stats().cache_hits, 0);
    EXPECT_TRUE(a->is_on_navmesh());
    // Comparing byte by byte relies on the same scene and settings baking to the same file each
    // time.
    EXPECT_EQ(device::read_file(file).content, good.content); // rewritten whole
}

// The cases run from no bytes at all to changes that keep the length. XOR with a nonzero value
// always alters the byte, so FlippedTileByte differs from the good file in exactly one place, the
// middle; OtherVersion changes only the byte at offset 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCache,
    ::testing::Values(
        BrokenFile{"Empty", [](std::string) { return std::string(); }},
        BrokenFile{"Truncated", [](std::string s) { return s.substr(0, s.size() / 2); }},
        BrokenFile{"FlippedTileByte", [](std::string s) { s[s.size() / 2] ^= 0x5a; return s; }},
        BrokenFile{"OtherVersion", [](std::string s) { s[4] = static_cast<char>(s[4] + 1); return s; }},
        BrokenFile{"Garbage", [](std::string) { return std::string("not a mesh at all, just text"); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavTest, ANewActiveSceneIsBakedAtTheNextFrame) {
    // The callback fills a scene each time it is loaded. "Open" gets the same floor both times,
    // hence the same key, and its second visit is a cache hit.
    world.engine.set_build_scenes({"Open", "Empty"}, [this](engine::Scene& s) {
        if (s.name() == "Open") {
            auto& o = s.create_object("floor");
            // Half the box's height of 1 m below zero, which puts the walking surface at y = 0.
            o.transform().set_position({0, -0.5f, 0});
            auto* c = o.add_component<physics::BoxCollider>();
            c->size = {20, 1, 20};
            c->navigation_static = true;
            s.create_object("walker").add_component<nav::NavAgent>();
        }
        return true;
    });
    ASSERT_TRUE(world.engine.load_scene_now("Open"));
    frames(1);
    EXPECT_TRUE(nav_system.has_mesh());
    auto* walker = world.engine.find("walker")->get_component<nav::NavAgent>();
    EXPECT_TRUE(walker->is_on_navmesh());

    ASSERT_TRUE(world.engine.load_scene_now("Empty"));
    // Checked before any frame runs: loading the next scene is enough to drop the mesh.
    EXPECT_FALSE(nav_system.has_mesh()); // went with its scene
    frames(1);
    EXPECT_FALSE(nav_system.has_mesh());

    ASSERT_TRUE(world.engine.load_scene_now("Open"));
    frames(1);
    EXPECT_TRUE(nav_system.has_mesh());
    EXPECT_EQ(nav_system.stats().cache_hits, 1);
}

} // namespace
} // namespace navtest
