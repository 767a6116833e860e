/*
 * Checks which directory the game's data goes to and that it exists once asked for. Each case sets
 * the override and the environment, asks for the directory and compares path and disk. Both
 * settings are process-wide, so the fixture clears the override after each test and scoped objects
 * restore the variables.
 */
#include "platform/device/data_directory.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // An empty optional unsets the variable, which differs from setting it to "". The old value is
    // copied into a string first, since setenv may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DataDirectoryTest : public ::testing::Test {
protected:
    void TearDown() override { device::set_data_directory({}); }
    testsupport::TempDir dir;
    engine::LogCapture log;
    // The platform default goes under XDG_DATA_HOME, so even that case stays in our dir.
    ScopedEnv xdg{"XDG_DATA_HOME", dir.path().string() + "/xdg"};
};

TEST_F(DataDirectoryTest, OverrideBeatsEnvironmentBeatsPlatformDefault) {
    const auto override_dir = dir.path() / "override";
    const auto env_dir = dir.path() / "env";
    const auto default_dir = dir.path() / "xdg" / "IronConvoy" / "Mission";
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> override_dir;
        std::optional<std::string> env;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"override and environment", override_dir, env_dir.string(), override_dir},
        {"environment only", std::nullopt, env_dir.string(), env_dir},
        {"empty environment", std::nullopt, "", default_dir},
        {"neither", std::nullopt, std::nullopt, default_dir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv env("IRONCONVOY_DATA_DIR", c.env);
        // An empty path withdraws the override left by the previous case.
        device::set_data_directory(c.override_dir.value_or(std::filesystem::path()));
        EXPECT_EQ(device::data_directory(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(DataDirectoryTest, DirectoryThatCannotBeCreatedIsLoggedAndStillReturned) {
    // A regular file stands where the parent directory would have to be, so creating "data" below
    // it must fail.
    std::ofstream(dir.path() / "plain") << "x";
    const auto wanted = dir.path() / "plain" / "data";
    device::set_data_directory(wanted);
    EXPECT_EQ(device::data_directory(), wanted);
    EXPECT_EQ(log.count_containing("cannot create data directory " + wanted.string()), 1);
}

} // namespace
