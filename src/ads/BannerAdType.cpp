/*
 * Registers the banner kinds and edges with the engine's reflection under text names; a new
 * enumerator needs its own entry here to get one.
 */
#include "ads/BannerAdType.h"

#include "platform/engine/reflection.h"

namespace Quorvane {

IRONCONVOY_ENUM(BannerAdType) {
    type.value("BANNER", BannerAdType::BANNER)
        .value("SMARTBANNER", BannerAdType::SMARTBANNER)
        .value("ADOPTIVEBANNER", BannerAdType::ADOPTIVEBANNER)
        .value("MEDIUM_RECTANGLE", BannerAdType::MEDIUM_RECTANGLE)
        .value("LEADERBOARD", BannerAdType::LEADERBOARD);
}

IRONCONVOY_ENUM(BannerAdPosition) {
    type.value("TOP", BannerAdPosition::TOP).value("BOTTOM", BannerAdPosition::BOTTOM);
}

} // namespace Quorvane
