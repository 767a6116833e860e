#include "frontend/InformationProvider.h"

#include "platform/device/application.h"
#include "platform/device/links.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

std::string InformationProvider::rateUsLink;
std::string InformationProvider::moreFunLink;
std::string InformationProvider::privacyPolicyLink;

void InformationProvider::on_created() {
    rateUsLink = std::string("market://details?id=") + device::application_identifier();
    moreFunLink = androidMoreFunLink;
    privacyPolicyLink = androidPrivacyPolicyLink;
}

void InformationProvider::OpenRateUs() { device::open_link(rateUsLink); }
void InformationProvider::OpenMoreFun() { device::open_link(moreFunLink); }
void InformationProvider::OpenPrivacyPolicy() { device::open_link(privacyPolicyLink); }

IRONCONVOY_COMPONENT(InformationProvider) {
    type.field("androidMoreFunLink", &InformationProvider::androidMoreFunLink)
        .field("androidPrivacyPolicyLink", &InformationProvider::androidPrivacyPolicyLink);
}
