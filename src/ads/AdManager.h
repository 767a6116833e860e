#pragma once
// The process-wide ad manager. Only the entry point the game state needs exists so far;
// the slots, the consent handling and the rest arrive with the advertising work.

namespace Quorvane {

class AdManager {
public:
    // Shows an interstitial when one is loaded. Never blocks and never fails towards the
    // caller; with nothing loaded (always, for now) it does nothing.
    static void ShowInterstitial();

    // Test-facing: how many interstitials were asked for in this process.
    static int InterstitialRequestsForTests;
};

} // namespace Quorvane
