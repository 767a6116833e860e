#include "ads/AdManager.h"

namespace Quorvane {

int AdManager::InterstitialRequestsForTests = 0;

void AdManager::ShowInterstitial() { ++InterstitialRequestsForTests; }

} // namespace Quorvane
