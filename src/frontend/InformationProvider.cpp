#include "frontend/InformationProvider.h"

#include "platform/device/application.h"
#include "platform/device/links.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/notice.h"

std::string InformationProvider::rateUsLink;
std::string InformationProvider::moreFunLink;
std::string InformationProvider::privacyPolicyLink;

void InformationProvider::on_created() {
    rateUsLink = std::string("market://details?id=") + device::application_identifier();
    moreFunLink = androidMoreFunLink;
    privacyPolicyLink = androidPrivacyPolicyLink;
}

namespace {

// Hands the link on and tells the player what became of it: on a desktop a link opens in
// another window, or (a store link) nowhere at all, and a tap with no answer looks broken.
void Open(const std::string& link) {
    const bool opened = device::open_link(link);
    if (link.rfind("market:", 0) == 0)
        ui::show_notice("The store page opens on a phone: search for \"Iron Convoy\" in its app store.");
    else if (opened)
        ui::show_notice("Opened in your browser: " + link);
    else
        ui::show_notice("This link cannot be opened here: " + link);
}

} // namespace

void InformationProvider::OpenRateUs() { Open(rateUsLink); }
void InformationProvider::OpenMoreFun() { Open(moreFunLink); }
void InformationProvider::OpenPrivacyPolicy() { Open(privacyPolicyLink); }

IRONCONVOY_COMPONENT(InformationProvider) {
    type.field("androidMoreFunLink", &InformationProvider::androidMoreFunLink)
        .field("androidPrivacyPolicyLink", &InformationProvider::androidPrivacyPolicyLink);
}
