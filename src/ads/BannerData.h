#pragma once
// One configured banner slot: its kind and its ad unit id.

#include <string>

#include "ads/BannerAdType.h"

struct BannerData {
    Quorvane::BannerAdType bannerAdType = Quorvane::BannerAdType::BANNER;
    std::string bannerId;
};
