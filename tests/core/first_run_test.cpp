#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "core/SaveLoad.h"
#include "save_test_fixture.h"

namespace {

class FirstRunTest : public SaveFileTest {
protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        GameManager::ResetForTests();
        SaveData::Instance.reset(); // as at process start
    }
    void TearDown() override {
        GameManager::ResetForTests();
        SaveFileTest::TearDown();
    }
};

} // namespace

TEST_F(FirstRunTest, RunsOncePerProcess) {
    FirstRunInitialization::Run();
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_EQ(ReadText(MainPath()), kDefaultFileText);

    auto first = SaveData::Instance;
    SaveData::Instance->Level = 8; // in-memory progress not yet saved
    FirstRunInitialization::Run();

    EXPECT_EQ(SaveData::Instance, first);
    EXPECT_EQ(SaveData::Instance->Level, 8);
    EXPECT_EQ(log_.count_containing("Successful --> "), 1);
}

TEST_F(FirstRunTest, LoadsAnExistingSave) {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Level = 12;
    SaveLoad::SaveProgress();
    SaveData::Instance.reset();

    FirstRunInitialization::Run();

    EXPECT_EQ(SaveData::Instance->Level, 12);
}
