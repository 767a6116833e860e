#pragma once
// Banner kinds and edges the game asks for. The first three are strips: the only kinds the
// position-only banner show may pick.

namespace Quorvane {

enum class BannerAdType {
    BANNER = 0,
    SMARTBANNER = 1,
    ADOPTIVEBANNER = 2,
    MEDIUM_RECTANGLE = 3,
    LEADERBOARD = 4
};

enum class BannerAdPosition { TOP = 0, BOTTOM = 1 };

inline bool IsStripBannerType(BannerAdType type) {
    return type == BannerAdType::BANNER || type == BannerAdType::SMARTBANNER ||
           type == BannerAdType::ADOPTIVEBANNER;
}

} // namespace Quorvane
