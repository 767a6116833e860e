/*
 * Registers a configured banner's kind and unit id for reflection.
 */
#include "ads/BannerData.h"

#include "platform/engine/reflection.h"

IRONCONVOY_RECORD(BannerData) {
    type.field("bannerAdType", &BannerData::bannerAdType).field("bannerId", &BannerData::bannerId);
}
