/*
 * Pins the scene list and the stored preference keys to literal values, so a renamed scene, a
 * reordered build list or a changed key or default fails here. The scene case only compares
 * lookups. The preference cases read and write the device's store, which their fixture points at a
 * temporary directory and resets before and after each one.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "core/PreferenceKeys.h"
#include "core/Scenes.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "support/temp_dir.h"

TEST(Scenes, NamesAndBuildOrder) {
    struct Case {
        Scenes scene;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {Scenes::SplashScreen, 0, "SplashScreen"},   {Scenes::MainMenu, 1, "MainMenu"},
        {Scenes::LevelSelection, 2, "LevelSelection"}, {Scenes::PlayerSelection, 3, "PlayerSelection"},
        {Scenes::GamePlay, 4, "GamePlay"},           {Scenes::CutScenZombie, 5, "CutScenZombie"},
        {Scenes::modeSelection, 6, "modeSelection"},
    };
    const std::vector<std::string> order = SceneBuildOrder();
    // Fatal, because the loop indexes order by enum value: a list of six names would make order[6]
    // an access past the end.
    ASSERT_EQ(order.size(), std::size(cases));
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.scene), c.value);
        EXPECT_EQ(SceneName(c.scene), c.name);
        EXPECT_EQ(order[static_cast<std::size_t>(c.value)], c.name);
    }
    EXPECT_EQ(SceneName(static_cast<Scenes>(7)), "7"); // no scene is called that
}

class PreferenceKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is switched first, so the reset runs with the temporary one in place;
        // TearDown resets before it lets go of the directory, while dir_ still exists.
        device::set_data_directory(dir_.path());
        device::reset_preferences();
    }
    void TearDown() override {
        device::reset_preferences();
        device::set_data_directory({});
    }
    testsupport::TempDir dir_;
};

TEST_F(PreferenceKeysTest, UnwrittenKeysReadAsTheirDefaults) {
    struct Case {
        std::string key;
        std::string_view text;
        int value;
    };
    const Case cases[] = {
        {std::string(PreferenceKeys::Coins), "coins", 0},
        {std::string(PreferenceKeys::UnlockedLevel), "Currentlevel", 0},
        {std::string(PreferenceKeys::LandingShown), "Currentlevelsss", 0},
        {std::string(PreferenceKeys::GDPR), "GDPR", 1},
        {std::string(PreferenceKeys::GameType), "Game Type", 0},
        {PreferenceKeys::Gun(0), "Gun0", 0},
        {PreferenceKeys::Gun(7), "Gun7", 0},
        {std::string(PreferenceKeys::Muted), "Muted", 0},
        {std::string(PreferenceKeys::SelectedGun), "SelectedGun", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.key, c.text);
        EXPECT_FALSE(PreferenceKeys::HasKey(c.key));
        EXPECT_EQ(PreferenceKeys::GetInt(c.key), c.value);
    }
}

TEST_F(PreferenceKeysTest, AStoredValueBeatsTheDefault) {
    // Stores 0 over a default of 1, so the read below tells a stored zero from a key that was
    // never written.
    PreferenceKeys::SetInt(PreferenceKeys::GDPR, 0);
    PreferenceKeys::SetInt(PreferenceKeys::Gun(3), 1);
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::GDPR), 0);
    EXPECT_EQ(PreferenceKeys::GetInt("Gun3"), 1);
    EXPECT_TRUE(PreferenceKeys::HasKey("Gun3"));
}
