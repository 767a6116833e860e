#pragma once
// A headless engine on a virtual clock for the splash, loading screens and main menu: the
// game's scene names in the build (each loads as an empty scene), a fresh data directory
// and preference store, the simulated ad network answering at once, and every static the
// front end keeps put back as in a new process.

#include <string>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/engine/scene_object.h"
#include "support/temp_dir.h"

namespace menustest {

class MenusTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25; // exact in binary, so timings land on frames

    void SetUp() override;
    void TearDown() override;

    // An ad manager with one interstitial unit, run until the interstitial is loaded.
    void StartAds();
    // Closes a showing ad and lets the next one load.
    void CloseAd();
    // Interstitials put on screen so far.
    int InterstitialShows() const;

    // One frame of `dt` seconds with the ad network answered around it.
    void Frame(double dt = kFrame);
    void Frames(int n, double dt = kFrame);

    // Makes the named scene of the build the active one (build index as in the game).
    void EnterScene(const std::string& name);
    engine::SceneObject& Object(const std::string& name) { return world_.object(name); }

    testsupport::TempDir dir_;
    enginetest::World world_;

private:
    void Pump();
    void ResetStatics();
};

} // namespace menustest
