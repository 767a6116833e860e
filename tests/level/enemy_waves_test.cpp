// The fixed-wave spawner: after its wait it spawns every wave at once, one enemy per point,
// and nothing at all while spawning is off.

#include "level/EnemyWaveManager.h"
#include "level_fixture.h"

namespace {

class EnemyWavesTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        UseScratchTemplates();
        spawner_ = object("Waves").add_component<EnemyWaveManager>();
        spawner_->deadTemplates = {{"templates/enemy.json"}};
        spawner_->startWait = 2.0f;
        spawner_->wave.assign(2, Wave{});
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& point = object("Point" + std::to_string(i));
            point.transform().set_position({static_cast<float>(i) * 10.0f, 0, 0});
            // Points 0 and 1 go to the first wave and point 2, at x = 20, to the second.
            spawner_->wave[i < 2 ? 0 : 1].deadSpawnPoints.push_back(ref(point));
        }
    }
    EnemyWaveManager* spawner_ = nullptr;
};

TEST_F(EnemyWavesTest, EveryWaveSpawnsAtOnceAfterTheWait) {
    spawner_->EWMAwake();
    // 1.5 seconds fall short of the wait of 2; the further second below passes it.
    Seconds(1.5);
    EXPECT_TRUE(spawner_->allEnemies.empty());
    Seconds(1.0);
    ASSERT_EQ(spawner_->allEnemies.size(), 3u);
    EXPECT_EQ(GameManager::Instance().totalAISpawned, 3);
    // The index ends at the number of waves, one past the last.
    EXPECT_EQ(spawner_->waveIndex, 2);
    // The third enemy stands at the second wave's only point, which shows that this wave did not
    // wait for the first to be cleared.
    EXPECT_EQ(spawner_->allEnemies[2]->transform().position().x, 20.0f);

    spawner_->DestroyAllEnemies();
    Frames(1);
    EXPECT_TRUE(spawner_->allEnemies.empty());
}

TEST_F(EnemyWavesTest, WithSpawningOffNothingAppears) {
    spawner_->canspawn = false;
    spawner_->EWMAwake();
    // Runs past the 2 second wait, so the empty list is due to canspawn and not to the delay.
    Seconds(3.0);
    EXPECT_TRUE(spawner_->allEnemies.empty());
    EXPECT_EQ(GameManager::Instance().totalAISpawned, 0);
}

} // namespace
