// The campaign as the GamePlay scene holds it, checked on the world it is played in: every
// level has its number plus two enemies in waves of four distinct spawn points, and every
// spawn point and finish point is on the navigation mesh with a way to it from the level's
// start, so no level asks for an enemy or a place that cannot be reached. Timed levels leave
// time to fight, no enemy appears beside the player, and neighbouring levels are not played
// on the same ground under the same sky.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/json_file.h"
#include "platform/nav/nav_queries.h"
#include "world_fixture.h"

namespace {

using namespace worldtest;
using nlohmann::json;

struct Level {
    int number = 0;
    Vec3 start;
    std::vector<std::string> spawns; // ids, in spawn order
    std::vector<std::string> finishes;
    int seconds = 0; // 0: no clock
    int lighting = -1;
};

class Campaign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world = new LoadedWorld();
        scene = engine::read_json_file(std::string(IRONCONVOY_TEST_ASSET_DIR) + "/scenes/GamePlay.json").value;
    }
    static void TearDownTestSuite() {
        delete world;
        world = nullptr;
    }
    static LoadedWorld* world;
    static json scene;

    static const json& object(const std::string& id) {
        static std::map<std::string, const json*> by_id;
        if (by_id.empty())
            for (const json& o : scene["objects"]) by_id[o["id"].get<std::string>()] = &o;
        static const json none = json::object();
        auto it = by_id.find(id);
        return it == by_id.end() ? none : *it->second;
    }
    static Vec3 position(const std::string& id) {
        const json& p = object(id).value("position", json::array({0, 0, 0}));
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
    static const json& fields(const std::string& id, const std::string& type) {
        for (const json& c : object(id)["components"])
            if (c["type"] == type) return c["fields"];
        static const json none = json::object();
        return none;
    }
    static std::vector<Level> levels() {
        const json& controller = fields("gameController", "GameController");
        const json& environment = fields("gameController", "GamePlayManager")["arrayOfEnviornment"][1];
        std::vector<Level> out;
        for (const json& record : controller["Levels"]) {
            Level lv;
            lv.number = static_cast<int>(out.size()) + 1;
            lv.start = position(record["PrimaryPlayer"]["SpawnPoint"]["ref"]);
            const std::string root = record["LevelObject"]["ref"];
            for (const json& o : scene["objects"])
                if (o.value("parent", "") == root && o["name"] == "LevelManager")
                    for (const json& p : fields(o["id"], "LevelManager")["enemyspawnpoints"]) lv.spawns.push_back(p["ref"]);
            for (const json& objective : record["Objectives"]) lv.finishes.push_back(objective["FinishPoint"]["ref"]);
            if (record.value("isTimeBased", false)) lv.seconds = record.value("Minutes", 0) * 60 + record.value("Seconds", 0);
            const json& lighting = environment["levelLighting"];
            if (out.size() < lighting.size()) lv.lighting = lighting[out.size()];
            out.push_back(lv);
        }
        return out;
    }
};

LoadedWorld* Campaign::world = nullptr;
json Campaign::scene;

TEST_F(Campaign, HasAHundredLevelsEachWithItsNumberPlusTwoEnemiesInWavesOfFourPoints) {
    ASSERT_TRUE(scene.is_object());
    EXPECT_EQ(fields("gameController", "GameController")["PlayableLevels"], 100);
    const std::vector<Level> all = levels();
    ASSERT_EQ(all.size(), 100u);
    for (const Level& lv : all) {
        ASSERT_EQ(static_cast<int>(lv.spawns.size()), lv.number + 2) << "level " << lv.number;
        for (std::size_t wave = 0; wave < lv.spawns.size(); wave += 4) {
            std::set<std::string> distinct;
            for (std::size_t k = wave; k < std::min(wave + 4, lv.spawns.size()); ++k) distinct.insert(lv.spawns[k]);
            EXPECT_EQ(distinct.size(), std::min<std::size_t>(4, lv.spawns.size() - wave))
                << "level " << lv.number << ": two enemies of wave " << wave / 4 + 1 << " share a spawn point";
        }
        EXPECT_FALSE(lv.finishes.empty()) << "level " << lv.number;
        // The first levels' clocks are short drills; from level 11 on a clock gives a minute
        // to start with and at least ten seconds an enemy.
        if (lv.seconds > 0) {
            EXPECT_GE(lv.seconds, lv.number > 10 ? 60 + 10 * (lv.number + 2) : 60) << "level " << lv.number;
        }
        EXPECT_GE(lv.lighting, 0) << "level " << lv.number << " has no lighting";
        // Nobody appears on top of the player: the first levels' targets and guards stand
        // at least 10 m off, later levels' enemies at least 18 m.
        for (const std::string& id : lv.spawns)
            EXPECT_GE(flat_distance(position(id), lv.start), lv.number > 10 ? 18.0f : 10.0f)
                << "level " << lv.number << ": " << id << " by the player's start";
    }
}

TEST_F(Campaign, EveryEnemyAndFinishPointCanBeReachedFromTheLevelsStart) {
    std::map<std::pair<std::string, int>, bool> checked; // (point, level start) -> reachable
    for (const Level& lv : levels()) {
        nav::NavHit start;
        ASSERT_TRUE(nav::sample_position(lv.start, 1.0f, start)) << "level " << lv.number << ": start off the mesh";
        std::vector<std::string> points = lv.spawns;
        points.insert(points.end(), lv.finishes.begin(), lv.finishes.end());
        for (const std::string& id : points) {
            const auto key = std::make_pair(id, static_cast<int>(lv.start.x * 10 + lv.start.z * 1000));
            if (checked.count(key)) continue;
            const Vec3 at = position(id);
            nav::NavHit hit;
            ASSERT_TRUE(nav::sample_position(at, 1.0f, hit)) << "level " << lv.number << ": " << id << " off the mesh";
            EXPECT_LT(flat_distance(hit.position, at), 0.5f) << "level " << lv.number << ": " << id;
            nav::NavPath path;
            ASSERT_TRUE(nav::calculate_path(start.position, hit.position, path)) << "level " << lv.number << ": " << id;
            EXPECT_EQ(path.status, nav::PathStatus::Complete) << "level " << lv.number << ": no way to " << id;
            checked[key] = true;
        }
    }
}

TEST_F(Campaign, NeighbouringLevelsAreNotPlayedOnTheSameGroundUnderTheSameSky) {
    const std::vector<Level> all = levels();
    for (std::size_t i = 1; i < all.size(); ++i) {
        const bool same_sky = all[i].lighting == all[i - 1].lighting;
        const bool same_ground = flat_distance(all[i].start, all[i - 1].start) < 60.0f;
        EXPECT_FALSE(same_sky && same_ground) << "levels " << i << " and " << i + 1 << " feel alike";
    }
}

} // namespace
