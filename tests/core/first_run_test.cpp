#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "core/SaveLoad.h"
#include "platform/device/app_lifecycle.h"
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

// A phone may end a backgrounded app without another word, so the progress in memory is
// written on the way to the background (and when the system ends the app), once per trip.
TEST_F(FirstRunTest, GoingToTheBackgroundSavesTheProgressInMemory) {
    device::reset_app_lifecycle();
    FirstRunInitialization::Run();
    for (device::AppEvent leaving : {device::AppEvent::WillEnterBackground, device::AppEvent::Terminating}) {
        SaveData::Instance->Level = leaving == device::AppEvent::Terminating ? 9 : 7;
        device::handle_app_event(leaving);
        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();
        EXPECT_EQ(SaveData::Instance->Level, leaving == device::AppEvent::Terminating ? 9 : 7);
        device::handle_app_event(device::AppEvent::DidEnterForeground);
    }
    device::reset_app_lifecycle();
}
